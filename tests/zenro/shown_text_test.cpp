// What reaches the reader of messages and titles: no passwords, no control characters.
#include "tools/kit/shown_text.h"

#include <cpl_error.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/zenro/program.h"
#include "tools/zenro/map/dataset.h"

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

// A reason of GDAL that is too long loses its middle, and no part of a secret stays at the cut.
TEST(Secrets, AreTakenOutOfAReasonBeforeItIsShortened) {
    RememberSecrets("PG:dbname=town password=longsecret0123456789");
    for (std::size_t before = 120; before < 160; ++before) {
        const std::string words = std::string(before, 'a') + "longsecret0123456789" + std::string(400, 'b') + "路";
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLError(CE_Failure, CPLE_AppDefined, "%s", words.c_str());
        CPLPopErrorHandler();
        const std::string reason = LastReason();
        EXPECT_LT(reason.size(), 320u);
        EXPECT_EQ(reason.find("lon"), std::string::npos) << reason;
        EXPECT_EQ(reason.find("789"), std::string::npos) << reason;
        EXPECT_EQ(reason.substr(reason.size() - 3), "路");
    }
}

TEST(Secrets, BeforeTheServerOfADatabaseAreTakenOut) {
    for (const char* input : {"ODBC:me/hunter7@town,roads", "oci:me/hunter7@server/town:roads"}) {
        RememberSecrets(input);
        EXPECT_TRUE(HoldsPassword(input)) << input;
        EXPECT_EQ(ShownInput(input).find("hunter7"), std::string::npos) << input;
    }
    EXPECT_EQ(WithoutSecrets("no connection for me/hunter7@town,"), "no connection for me/***@town,");
    EXPECT_FALSE(HoldsPassword("ODBC:town,roads"));
    EXPECT_FALSE(HoldsPassword("ODBC:me@town/a,roads"));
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

// "gpj.exe" shown as "exe.jpg".
TEST(Printable, CharactersThatTurnTheOrderOfALineBecomeMarks) {
    for (const char* turn :
         {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069", "\u2028", "\u2029"})
        EXPECT_EQ(Printable(std::string("a") + turn + "gpj.exe"), "a?gpj.exe");
    for (const char* text : {"\u2027", "\u202F", "\u2065", "\u206A", "\u2014", "\xE2\x80", "\xE2"})
        EXPECT_EQ(Printable(text), text);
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

// Everything that a verb writes on a terminal, without the line ends.
std::string OnTerminal(const Program& zenro, const std::string& arguments) {
    zenro.File("run.sh", "export ZENRO_LANGUAGE=en XDG_CONFIG_HOME=$PWD/config\nexec '" ZENRO_PROGRAM "' " + arguments);
    const std::string command =
        "cd '" + zenro.folder().string() + "' && script -qec 'bash run.sh' /dev/null </dev/null >seen.txt 2>&1";
    EXPECT_NE(std::system(command.c_str()), -1);
    std::string seen = zm::test::ReadFile(zenro / "seen.txt");
    std::erase_if(seen, [](char c) { return c == '\r' || c == '\n'; });
    return seen;
}

// The terminal's own: the progress line is cleared.
std::string WithoutClearing(std::string text) {
    for (std::size_t at = text.find("\x1B[K"); at != std::string::npos; at = text.find("\x1B[K")) text.erase(at, 3);
    return text;
}

TEST(Terminal, GetsNoControlCharactersInResults) {
    int terminal = -1, slave = -1;
    if (openpty(&terminal, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
    close(terminal);
    close(slave);
    const Program zenro;
    constexpr char kWild[] = "x\x1B]0;w\x07\xC2\x9By\x7F";
    const std::string name = "in" + std::string(kWild) + ".geojson";
    std::string data = zm::test::Collection(zm::test::LineFeature("[40512010,3456010],[40512090,3456080]", "\"a\":1"));
    data.insert(1, "\"name\":\"L\\u001b]0;w\\u0007\\u009by\\u007f\",");
    zenro.File(name, data);
    zenro.File("r" + std::string(kWild) + ".rules", "* -> symbol 250\n");
    zenro.File("p.txt", kWild + std::string(" 40 120\n1") + kWild + " 40.5 120.5\n");
    const std::string draw = "draw in*.geojson --rules ./r*.rules --scale 1000 ";
    const std::string out =
        "-o \"$(printf 'out\\033\\007')"
        ".svg\"";
    ASSERT_EQ(zenro
                  .Run({"draw", name, "--rules", "./r" + std::string(kWild) + ".rules", "--scale", "1000", "-o",
                        "d" + std::string(kWild) + ".dwg"})
                  .status,
              0);
    for (const std::string& run : std::vector<std::string>{
             draw + out, draw + "--json --overwrite " + out, draw + "--overwrite --explain 0 " + out,
             "rules check ./r*.rules in*.geojson", "rules check --json ./r*.rules in*.geojson", "dwg check d*.dwg",
             "dwg info d*.dwg", "dwg dump d*.dwg", "dwg to-dxf d*.dwg d.dxf", "coord to-plane p.txt",
             "coord transform --columns no,lat,lon p.txt", "coord to-plane --json p.txt",
             "measure layer in*.geojson -o m.gpkg", "symbols show 250 --json",
             "demo --data-only \"$(printf 'demo\\033')\""}) {
        const std::string seen = WithoutClearing(OnTerminal(zenro, run));
        EXPECT_FALSE(seen.empty()) << run;
        EXPECT_EQ(seen.find_first_of("\x1B\x07\x7F"), std::string::npos) << run << ": " << seen;
        EXPECT_EQ(seen.find("\xC2\x9B"), std::string::npos) << run << ": " << seen;
    }
}

TEST(Terminal, ProgramsGetResultsAsTheyAre) {
    const Program zenro;
    zenro.File("in.geojson", zm::test::Collection(zm::test::PointFeature(40512010, 3456010, "\"a\":1")));
    const Outcome r = zenro.Run({"draw", "in.geojson", "-o", "a\x1B.svg", "--scale", "500"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "a\x1B.svg\n");
}

TEST(Numbers, ThatFitNoTypeAreRefused) {
    const Program zenro;
    for (const std::string& number :
         {std::string(400, '9'), std::string("18446744073709551616"), "0x" + std::string(20, 'f'), std::string("-1")}) {
        const Outcome r = zenro.Run({"demo", "made", "--seed=" + number});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
        EXPECT_FALSE(zenro.Has("made"));
    }
}

// From the usage texts: each verb and each of its options that takes a number.
struct NumberOption {
    std::vector<std::string> verb;
    std::string name, type;
};

std::vector<std::string> VerbsOf(const std::string& usage) {
    std::vector<std::string> verbs;
    const std::size_t from = usage.find("Subcommands:");
    if (from == std::string::npos) return verbs;
    const std::string list = usage.substr(from);
    const std::regex verb("\n  ([a-z][a-z-]*)  ");
    for (std::sregex_iterator found(list.begin(), list.end(), verb), end; found != end; ++found)
        verbs.push_back((*found)[1]);
    return verbs;
}

std::vector<NumberOption> NumberOptions(const Program& zenro) {
    std::vector<NumberOption> options;
    std::vector<std::vector<std::string>> verbs{{}};
    for (std::size_t i = 0; i < verbs.size(); ++i) {  // grows while it is walked
        const std::vector<std::string> verb = verbs[i];
        std::vector<std::string> call = verb;
        call.emplace_back("--help");
        const std::string usage = zenro.Run(call).out;
        for (const std::string& name : VerbsOf(usage)) {
            verbs.push_back(verb);
            verbs.back().push_back(name);
        }
        const std::regex option("(--[a-z-]+) (FLOAT|INT|UINT)");
        for (std::sregex_iterator found(usage.begin(), usage.end(), option), end; found != end; ++found)
            options.push_back({verb, (*found)[1], (*found)[2]});
    }
    return options;
}

// One number for each option in turn: they are refused by the type of the option.
void TryEach(const Program& zenro, const std::vector<NumberOption>& options, const std::vector<std::string>& numbers) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const NumberOption& option = options[i];
        const std::string& number = numbers[i % numbers.size()];
        std::vector<std::string> call = option.verb;
        call.push_back(option.name + "=" + number);
        const Outcome r = zenro.Run(call);
        EXPECT_EQ(r.status, 2) << option.verb[0] << " " << option.name << " " << number << "\n" << r.out;
        EXPECT_NE(r.err.find(option.name), std::string::npos) << option.verb[0] << " " << number << ": " << r.err;
    }
}

TEST(Numbers, ThatAreNoneAreRefusedByEveryOption) {
    const Program zenro;
    const std::vector<NumberOption> options = NumberOptions(zenro);
    EXPECT_GE(options.size(), 60u);
    TryEach(zenro, options, {"nan", "inf", "-inf", "1e999", "0x"});
    // What no int holds must not become one that fits; --limit counts features beyond an int.
    std::vector<NumberOption> ints;
    for (const NumberOption& option : options)
        if (option.type == "INT" && option.name != "--limit") ints.push_back(option);
    EXPECT_GE(ints.size(), 10u);
    TryEach(zenro, ints, {"2147483648", "4294967297", "-2147483649", "9223372036854775808", "18446744073709551617"});
}

}  // namespace
