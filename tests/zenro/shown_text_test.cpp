// What reaches the reader of messages and titles: no passwords, no control characters.
#include "tools/kit/shown_text.h"

#include <gtest/gtest.h>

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
