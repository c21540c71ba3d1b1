// What reaches the reader of messages and titles: no passwords, no control characters.
#include "tools/kit/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zenro/program.h"

namespace {

using namespace zm::tool;
using zm::test::Outcome;
using zm::test::Program;

TEST(ShownInput, AFileIsCalledByItsName) {
    EXPECT_EQ(ShownInput("data/town.gpkg"), "data/town.gpkg");
    EXPECT_EQ(ShownInput("C:\\data\\town.shp"), "C:\\data\\town.shp");
    EXPECT_EQ(ShownInput("测量.geojson"), "测量.geojson");
}

TEST(ShownInput, ADatabaseIsCalledByItsKindAndName) {
    EXPECT_EQ(ShownInput("PG:host=db.example dbname=town user=me password=hunter2"), "PG:town");
    EXPECT_EQ(ShownInput("pg:dbname='old town' password='it''s'"), "PG:old town");
    EXPECT_EQ(ShownInput("PG:postgresql://me:hunter2@db.example:5432/town?sslmode=require"), "PG:town");
    EXPECT_EQ(ShownInput("MSSQL:server=s;database=town;pwd=hunter2"), "MSSQL:town");
    EXPECT_EQ(ShownInput("PG:host=db.example password=hunter2"), "PG:a database");
}

TEST(ShownInput, AnAddressLosesUserPasswordAndQuery) {
    EXPECT_EQ(ShownInput("https://me:hunter2@maps.example/town.geojson?key=abc"), "https://maps.example/town.geojson");
}

TEST(ShownInput, DataIsNoName) {
    EXPECT_EQ(ShownInput("{\"type\":\"FeatureCollection\"}"), "data on the command line");
    EXPECT_EQ(ShownInput("  <gml/>"), "data on the command line");
    EXPECT_EQ(ShownInput("POINT (1 2)"), "data on the command line");
    EXPECT_EQ(ShownInput("POINTS.txt"), "POINTS.txt");
}

TEST(Secrets, AreTakenOutOfEveryText) {
    RememberSecrets("PG:host=db.example dbname=town user=me password=hunter2");
    EXPECT_EQ(WithoutSecrets("cannot open PG:host=db.example dbname=town user=me password=hunter2."),
              "cannot open PG:town.");
    EXPECT_EQ(WithoutSecrets("login with hunter2 failed, hunter2!"), "login with *** failed, ***!");
}

TEST(Secrets, OfAddressesThatGdalReadsAreTakenOutOfWhatItRepeats) {
    RememberSecrets("/vsicurl/http://me:hunter2x@127.0.0.1:1/t.geojson?sig=tok3nABC");
    EXPECT_EQ(WithoutSecrets("http://me:hunter2x@127.0.0.1:1/t.geojson?sig=tok3nABC: no answer"),
              "http://me:***@127.0.0.1:1/t.geojson?sig=***: no answer");
    EXPECT_EQ(WithoutSecrets("tok3nABC"), "***");
    const std::string encoded = "/vsicurl?url=http%3A%2F%2Fme%3Apa55word%40127.0.0.1%3A1%2Ft.geojson&sig=tok4nABC";
    EXPECT_EQ(ShownInput(encoded), "/vsicurl");
    EXPECT_TRUE(HoldsPassword(encoded));
    RememberSecrets(encoded);
    EXPECT_EQ(WithoutSecrets(encoded + " is not there"), "/vsicurl is not there");
    EXPECT_EQ(WithoutSecrets("http://me:pa55word@127.0.0.1:1/t.geojson"), "http://me:***@127.0.0.1:1/t.geojson");
    EXPECT_EQ(WithoutSecrets("tok4nABC"), "***");
}

TEST(Secrets, OfAddressesReachNoMessageOfAVerb) {
    const Program zenro;
    for (const char* input : {"/vsicurl/http://me:hunter2x@127.0.0.1:1/t.geojson?sig=tok3nABC",
                              "/vsicurl?url=http%3A%2F%2Fme%3Ahunter2x%40127.0.0.1%3A1%2Ft.geojson&sig=tok3nABC"})
        for (const std::vector<std::string>& run :
             {std::vector<std::string>{"draw", input, "--rules", "osm", "--scale", "1000", "-o", "o.svg", "--verbose"},
              {"contours", input, "--interval", "1", "-o", "o.gpkg"},
              {"measure", "layer", input, "-o", "o.gpkg"},
              {"coord", "transform", input, "-o", "o.gpkg"},
              {"rules", "check", "osm", input}}) {
            const Outcome r = zenro.Run(run);
            EXPECT_NE(r.status, 0);
            EXPECT_EQ((r.out + r.err).find("hunter2x"), std::string::npos) << r.err;
            EXPECT_EQ((r.out + r.err).find("tok3nABC"), std::string::npos) << r.err;
        }
}

TEST(Secrets, OfServicesOfAnyKindAreTakenOut) {
    const std::string service = "PLScenes:version=data_v1,api_key=tok5nABC";
    EXPECT_EQ(ShownInput(service), "PLScenes:a database");
    EXPECT_TRUE(HoldsPassword(service));
    RememberSecrets(service);
    EXPECT_EQ(WithoutSecrets("no key tok5nABC"), "no key ***");
    RememberSecrets("ANY:version=2,Api_Token = 'tok 6 ABC', rows=7");
    EXPECT_EQ(WithoutSecrets("7 rows, tok 6 ABC"), "7 rows, ***");
    EXPECT_FALSE(HoldsPassword("PG:dbname=town sslkey=/home/me/my.key"));  // a file, not a secret
    // Files whose names look like it.
    for (const char* file : {"data/key=5/x.shp", "town.gpkg:roads", "C:\\key\\x.shp", "/vsizip/a.zip/b.shp", "a?b.shp"})
        EXPECT_EQ(ShownInput(file), file);
}

TEST(Printable, ControlCharactersBecomeMarksAndTextStays) {
    EXPECT_EQ(Printable("red \x1B[31malarm\x07\x7F tab\there\r\n"), "red ?[31malarm?? tab here??");
    EXPECT_EQ(Printable("one-byte form \xC2\x9B"
                        "31m"),
              "one-byte form ?31m");
    EXPECT_EQ(Printable("测量 \xC2\xB0"), "测量 \xC2\xB0");
}

TEST(Secrets, OfAConnectionDoNotReachTheUser) {
    const Program zenro;
    const Outcome r =
        zenro.Run({"draw", "PG:host=127.0.0.1 port=1 dbname=town user=me password=hunter2x", "-o", "a.svg", "--json"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ((r.err + r.out).find("hunter2x"), std::string::npos) << r.err << r.out;
    EXPECT_EQ((r.err + r.out).find("port=1"), std::string::npos) << r.err << r.out;
    EXPECT_NE(r.err.find("PG:town"), std::string::npos) << r.err;
}

TEST(Title, OfDataOnTheCommandLineIsNotTheData) {
    const Program zenro;
    const std::string data = zm::test::Collection(zm::test::PointFeature(40512010, 3456010, "\"secret\":\"word\""));
    const Outcome r = zenro.Run({"draw", data, "-o", "a.svg", "--scale", "500"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(zm::test::ReadFile(zenro / "a.svg").find("secret"), std::string::npos);
}

TEST(Terminal, GetsNoControlCharactersFromData) {
    const Program zenro;
    zenro.File("bad\x1B[31m.geojson", "no data at all");
    const Outcome r = zenro.Run({"draw", "bad\x1B[31m.geojson", "-o", "a.svg"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
}

TEST(Numbers, ThatFitNoTypeAreRefused) {
    const Program zenro;
    for (const std::string& number :
         {std::string(400, '9'), std::string("18446744073709551616"), "0x" + std::string(20, 'f')}) {
        const Outcome r = zenro.Run({"demo", "made", "--seed", number});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
        EXPECT_FALSE(zenro.Has("made"));
    }
}

TEST(Numbers, ThatAreNoneAreRefusedByEveryOption) {
    const Program zenro;
    zenro.File("in.geojson", zm::test::Collection(zm::test::PointFeature(40512010, 3456010, "\"a\":1")));
    for (const char* number : {"nan", "inf", "-inf", "1e999"})
        for (const char* option : {"--scale", "--dpi", "--rotate"}) {
            const Outcome r = zenro.Run({"draw", "in.geojson", "-o", "a.svg", option, number});
            EXPECT_EQ(r.status, 2) << option << " " << number;
            EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
            EXPECT_FALSE(zenro.Has("a.svg"));
        }
}

}  // namespace
