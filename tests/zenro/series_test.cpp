// zenro series as a bureau meets it: planned, drawn, killed, gone on with, changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tests/zenro/program.h"
#include "tools/zenro/series/plan.h"
#include "tools/zenro/series/record.h"
#include "tools/zenro/series/run.h"

namespace {

using namespace zm::test;
namespace tool = zm::tool;

// A town of so many sheets by so many of 1:500, each with lines that cross its edges.
std::string Town(int columns, int rows, double move = 0.0) {
    std::string features;
    for (int i = 0; i <= columns * 2; ++i) {
        const double x = 40512000 + i * 125.0 + 7;
        features += LineFeature("[" + std::to_string(x) + ",3456010],[" + std::to_string(x + 60) + "," +
                                    std::to_string(3456000 + rows * 250 - 10) + "]",
                                "\"name\":\"s" + std::to_string(i) + "\"") +
                    ",";
    }
    features += PointFeature(40512100 + move, 3456100, "\"name\":\"p\"");
    return Collection(features);
}

class Series : public testing::Test {
 protected:
    void SetUp() override {
        m_zenro.File("in.geojson", Town(3, 2));
        m_zenro.File("r.rules",
                     "[* : line]\n* -> layer 250, symbol 250, label name\n[* : point]\n* -> layer 100, symbol 17\n");
    }
    Outcome Plan(std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {"series",  "plan", "in.geojson", "--rules",   "./r.rules",
                                              "--scale", "500",  "-o",         "plan.gpkg", "--overwrite"};
        if (std::find(more.begin(), more.end(), "--within") == more.end()) more.insert(more.end(), {"--within", kArea});
        arguments.insert(arguments.end(), more.begin(), more.end());
        return m_zenro.Run(arguments);
    }
    nlohmann::json Status() const {
        return nlohmann::json::parse(m_zenro.Run({"series", "status", "plan.gpkg", "--json"}).out);
    }
    std::map<std::string, std::string> Sheets() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_zenro / "plan.sheets"))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
    static constexpr char kAround[] =
        "3456.25-512.00,3456.25-512.25,3456.25-512.50,3456.00-512.00,3456.00-512.50,3455.75-512.00,3455.75-512.25,"
        "3455.75-512.50";
    static constexpr char kArea[] = "40512000,3456000,40512750,3456500";
    Program m_zenro;
};

TEST_F(Series, APlanHasEachSheetOnceWithItsNeighbours) {
    const Outcome r = Plan({"--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["sheets"], 6);
    const tool::Plan plan = tool::ReadPlan(m_zenro / "plan.gpkg");
    std::set<std::string> numbers;
    for (const tool::PlanSheet& s : plan.sheets) {
        numbers.insert(s.number);
        EXPECT_GT(s.features, 0) << s.number;
        EXPECT_GT(s.cost, 0.0);
        EXPECT_EQ(s.state, tool::SheetState::due);
    }
    EXPECT_EQ(numbers, (std::set<std::string>{"3456.00-512.00", "3456.00-512.25", "3456.00-512.50", "3456.25-512.00",
                                              "3456.25-512.25", "3456.25-512.50"}));
    for (const tool::PlanSheet& s : plan.sheets)
        if (s.number == "3456.00-512.25") {
            EXPECT_EQ(s.neighbours[1], "3456.25-512.25");
            EXPECT_EQ(s.neighbours[3], "3456.00-512.00");
            EXPECT_EQ(s.neighbours[6], "3455.75-512.25");
        }
}

TEST_F(Series, WithoutRulesEveryFeatureIsInItsPlainestForm) {
    const Outcome planned =
        m_zenro.Run({"series", "plan", "in.geojson", "--scale", "500", "--within", kArea, "-o", "plain.gpkg"});
    ASSERT_EQ(planned.status, 0) << planned.err;
    EXPECT_NE(planned.err.find("no --rules"), std::string::npos) << planned.err;
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plain.gpkg", "--quiet"}).status, 0);
}

TEST_F(Series, IsDrawnOnceAndIsThenDone) {
    ASSERT_EQ(Plan().status, 0);
    const Outcome dry = m_zenro.Run({"series", "draw", "plan.gpkg", "--dry-run"});
    EXPECT_EQ(Count(dry.out, "\n"), 6);
    EXPECT_FALSE(m_zenro.Has("plan.sheets"));
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg", "--jobs", "2"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("6 sheets: 6 done"), std::string::npos) << r.out;
    EXPECT_EQ(Sheets().size(), 6u);
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--dry-run"}).out, "");
    // As draw draws it alone.
    const Outcome one = m_zenro.Run({"draw", "in.geojson", "--rules", "./r.rules", "--scale", "500", "--sheet",
                                     "40512250,3456000,40512500,3456250", "--number", "3456.00-512.25", "--title",
                                     "3456.00-512.25", "--adjoining", kAround, "-o", "one.svg"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(ReadFile(m_zenro / "one.svg"), Sheets()["3456.00-512.25.svg"]);
}

TEST_F(Series, OnlyWhatHasChangedIsDrawnAgain) {
    ASSERT_EQ(Plan().status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 0);
    const auto before = tool::ReadPlan(m_zenro / "plan.gpkg");
    m_zenro.File("in.geojson", Town(3, 2, 5.0));  // the point moves by five metres
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--changed"}).status, 0);
    const auto after = tool::ReadPlan(m_zenro / "plan.gpkg");
    int changed = 0;
    for (std::size_t i = 0; i < before.sheets.size(); ++i)
        changed += before.sheets[i].input != after.sheets[i].input ? 1 : 0;
    EXPECT_EQ(changed, 1);
    long long broken = 0;
    int drawn = 0;
    for (const auto& [number, r] : tool::ReadLogs(m_zenro / "plan.run/logs", broken))
        drawn += r.run == 2 && !r.unchanged ? 1 : 0;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(broken, 0);
}

TEST_F(Series, AnEmptySheetIsAStateAndAFailedOneStopsNoOther) {
    ASSERT_EQ(Plan({"--within", "40512000,3456000,40513500,3456250"}).status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 0);
    EXPECT_GE(Status()["empty"].get<int>(), 1);
    EXPECT_EQ(Status()["failed"], 0);
    ASSERT_EQ(Plan({"--draw", "--clip nothing.geojson"}).status, 0);
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg"});
    EXPECT_EQ(r.status, 3) << r.err;  // no source: given up, and all stays due
    EXPECT_EQ(Status()["due"], 6);
    EXPECT_NE(r.err.find("given up after 3 sheets in a row"), std::string::npos) << r.err;
    ASSERT_EQ(Plan({"--draw", "--margins-that-are-none 3"}).status, 0);
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 1);
    EXPECT_EQ(Status()["failed"], 6);
    EXPECT_EQ(Status()["failures"][0]["sheets"].size(), 6u);
    EXPECT_EQ(Count(m_zenro.Run({"series", "retry", "plan.gpkg", "--dry-run"}).out, "\n"), 6);
}

TEST_F(Series, GoesOnWhereItWasKilled) {
    m_zenro.File("in.geojson", Town(6, 5));
    ASSERT_EQ(Plan({"--within", "40512000,3456000,40513500,3457250", "--sheets", "whole/{number}.svg"}).status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--jobs", "2"}).status, 0);
    ASSERT_EQ(Plan({"--within", "40512000,3456000,40513500,3457250"}).status, 0);
    EXPECT_EQ(Status()["due"], 30);  // what the plan before has drawn is forgotten
    for (int i = 0; i < 5; ++i) {
        const std::string command = "cd '" + m_zenro.folder().string() + "' && timeout -s KILL 0." +
                                    std::to_string(2 + i) +
                                    " '" ZENRO_PROGRAM "' series draw plan.gpkg --jobs 2 >/dev/null 2>&1";
        EXPECT_NE(std::system(command.c_str()), -1);
    }
    const Outcome last = m_zenro.Run({"series", "draw", "plan.gpkg", "--jobs", "2"});
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(Status()["done"], 30);
    int count = 0;
    for (const auto& [name, bytes] : Sheets()) {
        if (name.front() == '.') continue;
        ++count;
        EXPECT_EQ(bytes, ReadFile(m_zenro / ("whole/" + name))) << name;
    }
    EXPECT_EQ(count, 30);
    EXPECT_EQ(Sheets().size(), 30u) << "something unfinished is left";
}

TEST_F(Series, ASecondRunSeesTheLockAndSaysWho) {
    ASSERT_EQ(Plan().status, 0);
    std::filesystem::create_directories(m_zenro / "plan.run/logs");
    const tool::PlanLock lock(m_zenro / "plan.run");
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("another run holds the plan: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" " + std::to_string(getpid()) + ", since "), std::string::npos) << r.err;
}

// Other programs write into a plan, too.
TEST_F(Series, APlanWithDamagedSettingsIsNamed) {
    for (const std::string key : {"scale", "inputs", "arguments"})
        for (const char* value : {"", "x", "[1,2]", "-5", "1e999"}) {
            ASSERT_EQ(Plan().status, 0);
            const std::string command = "ogrinfo -q '" + (m_zenro / "plan.gpkg").string() +
                                        "' -sql \"UPDATE series SET value = '" + value + "' WHERE key = '" + key +
                                        "'\" >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0);
            const Outcome r = m_zenro.Run({"series", "status", "plan.gpkg"});
            EXPECT_EQ(r.status, 3) << key << value;
            EXPECT_NE(r.err.find("the setting \"" + key + "\" of the plan is missing or damaged"), std::string::npos)
                << r.err;
        }
}

TEST_F(Series, WhatLiesInThePlaceOfTheLockIsNotWrittenThrough) {
    namespace fs = std::filesystem;
    ASSERT_EQ(Plan().status, 0);
    fs::create_directories(m_zenro / "plan.run/logs");
    const fs::path lock = m_zenro / "plan.run/lock";
    m_zenro.File("precious", "mine");
    const std::function<void()> plant[] = {[&] { fs::create_symlink(m_zenro / "precious", lock); },
                                           [&] { fs::create_hard_link(m_zenro / "precious", lock); },
                                           [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }};
    for (const auto& work : plant) {
        work();
        const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg"});
        EXPECT_EQ(r.status, 5) << r.err;
        EXPECT_NE(r.err.find("plan.run/lock: "), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(m_zenro / "precious"), "mine");
        fs::remove(lock);
    }
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 0);
}

// Both at the same moment: one draws, the other says that it does or finds nothing left.
TEST_F(Series, TwoProcessesThatOpenOnePlanDrawItOnce) {
    const std::string draw = "'" ZENRO_PROGRAM "' series draw plan.gpkg ";
    const std::string both = "cd '" + m_zenro.folder().string() + "' && { " + draw +
                             ">1.txt 2>&1; echo $? >1.status; } & cd '" + m_zenro.folder().string() + "' && { " + draw +
                             ">2.txt 2>&1; echo $? >2.status; }; wait";
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(Plan().status, 0);
        EXPECT_NE(std::system(both.c_str()), -1);
        int drew = 0;
        for (const std::string which : {"1", "2"}) {
            const std::string status = ReadFile(m_zenro / (which + ".status")),
                              text = ReadFile(m_zenro / (which + ".txt"));
            drew += text.find("6 sheets: 6 done") != std::string::npos ? 1 : 0;
            if (status != "0\n") {
                EXPECT_EQ(status, "1\n") << text;
                EXPECT_NE(text.find("another run holds the plan: "), std::string::npos) << text;
            }
        }
        EXPECT_EQ(drew, 1);
        EXPECT_EQ(Status()["done"], 6);
        EXPECT_EQ(Sheets().size(), 6u) << "something unfinished is left";
    }
}

TEST_F(Series, PlansThatAreWrongAreRefused) {
    EXPECT_EQ(m_zenro.Run({"series", "draw", "none.gpkg"}).status, 3);
    m_zenro.File("bad.gpkg", "no database");
    EXPECT_EQ(m_zenro.Run({"series", "draw", "bad.gpkg"}).status, 3);
    EXPECT_EQ(Plan({"--sheets", "same.svg"}).status, 2);
    EXPECT_EQ(Plan({"--division", "40x40"}).status, 2);
    ASSERT_EQ(Plan().status, 0);
    tool::Plan plan = tool::ReadPlan(m_zenro / "plan.gpkg");
    plan.sheets.push_back(plan.sheets.front());
    tool::WritePlan(m_zenro / "plan.gpkg", plan, true);
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("numbers are in the plan twice, such as " + plan.sheets.front().number), std::string::npos)
        << r.err;
    EXPECT_EQ(m_zenro.Run({"series", "work", "none.jsonl", "--chunk", "1"}).status, 3);
}

TEST_F(Series, EastingsWithoutTheirZoneAreRefused) {
    const Outcome r = Plan({"--within", "512000,3456000,512750,3456500"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("40512000 for 512000"), std::string::npos) << r.err;
}

TEST_F(Series, ASheetWithoutABoxIsRefused) {
    ASSERT_EQ(Plan().status, 0);
    const tool::Plan plan = tool::ReadPlan(m_zenro / "plan.gpkg");
    for (const double wrong : {std::nan(""), plan.sheets[3].box.x2}) {
        tool::Plan bad = plan;
        bad.sheets[3].box.x1 = wrong;
        tool::WritePlan(m_zenro / "plan.gpkg", bad, true);
        const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg"});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("sheet " + bad.sheets[3].number + " has no box"), std::string::npos) << r.err;
    }
}

TEST_F(Series, APlanKeepsNoPassword) {
    for (const std::string input : {"PG:dbname=town password=tiger8", "PG:postgresql://scott:tiger8@host/town"}) {
        const Outcome r = m_zenro.Run({"series", "plan", input, "--scale", "500", "-o", "p.gpkg", "--within", kArea});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("PG:town: a plan keeps no passwords"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("tiger8"), std::string::npos) << r.err;
        EXPECT_FALSE(m_zenro.Has("p.gpkg"));
    }
    EXPECT_EQ(Plan({"--draw", "--clip 'PG:dbname=town password=tiger8'"}).status, 2);
}

// Of a file without an index, of one that SQLite answers for and of one whose reader leaves out what is not asked for.
TEST_F(Series, ChangedSinceDrawsTheSheetsOfChangedFeatures) {
    m_zenro.File("in.geojson",
                 Collection(PointFeature(40512100, 3456100,
                                         "\"t\":\"2026-01-05\",\"n\":9,\"list\":[1,2],\"in\\\"ch\":\"1\",\"e\\\\\":1") +
                            "," + PointFeature(40512350, 3456100, "\"t\":\"2026-02-01\",\"n\":10") + "," +
                            PointFeature(40512600, 3456100, "\"t\":\"2025-12-31\",\"n\":100")));
    ASSERT_EQ(std::system(("cd '" + m_zenro.folder().string() +
                           "' && ogr2ogr -fieldTypeToString IntegerList in.gpkg in.geojson"
                           " && ogr2ogr -fieldTypeToString IntegerList in.shp in.geojson")
                              .c_str()),
              0);
    for (const char* input : {"in.geojson", "in.gpkg", "in.shp"}) {
        SCOPED_TRACE(input);
        ASSERT_EQ(m_zenro
                      .Run({"series", "plan", input, "--rules", "./r.rules", "--scale", "500", "--within",
                            "40512000,3456000,40512750,3456250", "-o", "plan.gpkg", "--overwrite"})
                      .status,
                  0);
        ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--quiet"}).status, 0);
        const auto due = [&](const char* since, const char* field) {
            return m_zenro.Run(
                {"series", "draw", "plan.gpkg", "--dry-run", "--changed-since", since, "--changed-field", field});
        };
        const Outcome two = due("2026-01-01", "t");
        EXPECT_EQ(Count(two.out, "\n"), 2) << two.err;
        EXPECT_EQ(two.out.find("512.50"), std::string::npos);
        const Outcome one = due("2026-01-06", "t");
        EXPECT_EQ(one.out.find("3456.00-512.25"), 0u) << one.out << one.err;
        EXPECT_EQ(Count(one.out, "\n"), 1);
        EXPECT_EQ(due("2026-03-01", "t").out, "");
        // That no layer has the field does not mean that nothing, or all, has changed.
        const Outcome none = due("2026-01-01", "time");
        EXPECT_EQ(none.status, 2) << none.out;
        EXPECT_NE(none.err.find("no layer has the field \"time\""), std::string::npos) << none.err;
        EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--changed-since", "2026-01-01"}).status, 2);
        // Numbers are compared as numbers. What cannot be compared does not count as unchanged.
        EXPECT_EQ(Count(due("9.5", "n").out, "\n"), 2);
        const Outcome quoted = due("1", "in\"ch");
        EXPECT_EQ(quoted.out.find("3456.00-512.00"), 0u) << quoted.out << quoted.err;
        EXPECT_EQ(Count(quoted.out, "\n"), 1);
        EXPECT_EQ(due("2", "in\"ch").out, "");
        std::vector<std::string> refused = {"n"};
        // No list, and a name that GDAL's comparison cannot be given.
        if (input == std::string("in.geojson")) refused.insert(refused.end(), {"list", "e\\"});
        for (const std::string& field : refused) {
            const Outcome r = due("2026-01-01", field.c_str());
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_NE(r.err.find(": the field \"" + field + "\" cannot be compared with \"2026-01-01\"; give"),
                      std::string::npos)
                << r.err;
        }
    }
}

TEST_F(Series, SheetsAreNamedAfterPlacesInThem) {
    m_zenro.File("names.geojson", Collection(PointFeature(40512300, 3456050, "\"name\":\"Weir\"") + "," +
                                             PointFeature(40512310, 3456060, "\"name\":\"Mill\"")));
    ASSERT_EQ(Plan({"--names", "names.geojson", "--sheets", "{name}-{number}.svg"}).status, 0);
    std::map<std::string, std::string> names;
    for (const tool::PlanSheet& s : tool::ReadPlan(m_zenro / "plan.gpkg").sheets) names[s.number] = s.name;
    EXPECT_EQ(names["3456.00-512.25"], "Weir");
    EXPECT_EQ(names["3456.00-512.00"], "");
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--only", "3456.00-512.25", "--quiet"}).status, 4);
    EXPECT_TRUE(m_zenro.Has("Weir-3456.00-512.25.svg"));
}

TEST_F(Series, RetryDrawsWhatFailedAndNothingElse) {
    m_zenro.File("m.txt", "unit = one\n");
    ASSERT_EQ(Plan({"--draw", "--margins m.txt"}).status, 0);
    const std::string first = "3456.00-512.25";
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--only", first, "--quiet"}).status, 4);
    m_zenro.File("m.txt", "nothing = one\n");
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--quiet"}).status, 1);
    EXPECT_EQ(Status()["failed"], 5);
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--dry-run"}).out, "") << "what failed is not due";
    m_zenro.File("m.txt", "unit = one\n");
    EXPECT_EQ(m_zenro.Run({"series", "retry", "plan.gpkg", "--quiet"}).status, 0);
    EXPECT_EQ(Status()["done"], 6);
    for (const tool::PlanSheet& s : tool::ReadPlan(m_zenro / "plan.gpkg").sheets)
        EXPECT_EQ(s.run, s.number == first ? 1 : 3) << s.number;
}

// A folder in the place of a sheet: that one cannot be written, the others are.
TEST_F(Series, ASheetThatCannotBeWrittenStopsNoOther) {
    ASSERT_EQ(Plan().status, 0);
    std::filesystem::create_directories(m_zenro / "plan.sheets/3456.00-512.25.svg/full");
    EXPECT_NE(m_zenro.Run({"series", "draw", "plan.gpkg", "--quiet"}).status, 0);
    EXPECT_EQ(Status()["done"], 5) << Status().dump();
    std::filesystem::remove_all(m_zenro / "plan.sheets/3456.00-512.25.svg");
    EXPECT_NE(Status()["failures"][0]["reason"], "") << Status().dump();
}

TEST_F(Series, ItsSheetsAreThoseOfTheGraticuleWhereAskedFor) {
    m_zenro.File("in.geojson",
                 "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
                 "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[116.26,39.85],[116.49,39.99]]}}]}");
    const Outcome r = m_zenro.Run({"series", "plan", "in.geojson", "--rules", "./r.rules", "--scale", "25000",
                                   "--division", "graticule", "-o", "plan.gpkg"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> numbers;
    for (const tool::PlanSheet& s : tool::ReadPlan(m_zenro / "plan.gpkg").sheets) numbers.insert(s.number);
    // The quarters of J50E001010, 39 50' to 40 and 116 15' to 116 30'.
    for (const char* number : {"J50F001019", "J50F001020", "J50F002019", "J50F002020"})
        EXPECT_EQ(numbers.count(number), 1u) << number;
    EXPECT_LE(numbers.size(), 4u);
    EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--quiet", "--only", "J50F002019"}).status, 4);
    EXPECT_TRUE(m_zenro.Has("plan.sheets/J50F002019.svg"));
}

// The hash is of all that a drawing follows from, not of the features alone.
TEST_F(Series, RulesMarginsAndSymbolsThatChangeAreDrawnAgain) {
    const std::string rules = ReadFile(m_zenro / "r.rules");
    m_zenro.File("margins.ini", "unit = one\n");
    ASSERT_EQ(Plan({"--draw", "--margins margins.ini"}).status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--quiet"}).status, 0);
    const auto drawn = [&] {
        EXPECT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--changed", "--quiet"}).status, 0);
        long long broken = 0, last = 0;
        int count = 0;
        const auto records = tool::ReadLogs(m_zenro / "plan.run/logs", broken);
        for (const auto& [number, r] : records) last = std::max(last, r.run);
        for (const auto& [number, r] : records) count += r.run == last && !r.unchanged ? 1 : 0;
        return count;
    };
    EXPECT_EQ(drawn(), 0);
    // A setting alone: which rules fit a feature is kept with the feature.
    const std::size_t at = rules.find("layer 250");
    ASSERT_NE(at, std::string::npos);
    m_zenro.File("r.rules", std::string(rules).replace(at, 9, "layer 251"));
    EXPECT_EQ(drawn(), 6);
    EXPECT_EQ(drawn(), 0);
    m_zenro.File("margins.ini", "unit = two\n");
    EXPECT_EQ(drawn(), 6);
}

TEST_F(Series, TheMarginsNameTheSheetsAroundIt) {
    ASSERT_EQ(Plan({"--sheets", "{number}.rec"}).status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--only", "3456.00-512.25"}).status, 4);
    const std::string sheet = ReadFile(m_zenro / "3456.00-512.25.rec");
    for (const char* number : {"3456.25-512.00", "3456.25-512.25", "3456.25-512.50", "3456.00-512.00", "3456.00-512.50",
                               "3455.75-512.00", "3455.75-512.25", "3455.75-512.50"})
        EXPECT_NE(sheet.find(number), std::string::npos) << number;
    for (const char* list : {"a,b", "a,b,c,d,e,f,g,h,i"})
        EXPECT_EQ(m_zenro.Run({"draw", "in.geojson", "--adjoining", list, "-o", "a.svg"}).status, 2);
}

TEST_F(Series, ASourceThatChangesMeanwhileIsToldAndTheRestDrawnAgain) {
    const std::vector<std::string> area = {"--within", "40512000,3456000,40513500,3457250"};
    m_zenro.File("in.geojson", Town(6, 5));
    ASSERT_EQ(Plan(area).status, 0);
    std::thread change([&] {
        const auto drawn = [&] {
            return m_zenro.Has("plan.sheets") && !std::filesystem::is_empty(m_zenro / "plan.sheets");
        };
        for (int i = 0; i < 2000 && !drawn(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_zenro.File("new", Town(6, 5, 5.0));
        std::filesystem::rename(m_zenro / "new", m_zenro / "in.geojson");
    });
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg", "--jobs", "2"});
    change.join();
    EXPECT_TRUE(Status()["source_changed"].get<bool>()) << r.err;
    EXPECT_NE(m_zenro.Run({"series", "status", "plan.gpkg"}).err.find("the source changed during the last run"),
              std::string::npos);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--changed"}).status, 0);
    const auto mended = Sheets();
    ASSERT_EQ(Plan(area).status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 0);
    EXPECT_EQ(mended, Sheets());
    EXPECT_EQ(mended.size(), 30u);
}

TEST_F(Series, TheIndexShowsAndLinksTheSheets) {
    ASSERT_EQ(Plan().status, 0);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--only", "3456.00-512.25"}).status, 4);
    ASSERT_EQ(m_zenro.Run({"series", "index", "plan.gpkg", "-o", "index.html"}).status, 0);
    const std::string page = ReadFile(m_zenro / "index.html");
    EXPECT_EQ(Count(page, "<polygon"), 6);
    EXPECT_EQ(Count(page, "<polygon class=\"s\" fill=\"#7fb77e\""), 1) << "green: done";
    EXPECT_EQ(Count(page, "<polygon class=\"s\" fill=\"#ffffff\""), 5) << "white: due";
    EXPECT_NE(page.find("href=\"plan.sheets/3456.00-512.25.svg\""), std::string::npos);
    EXPECT_NE(page.find("5 due"), std::string::npos);
    ASSERT_EQ(m_zenro.Run({"series", "index", "plan.gpkg", "-o", "index.geojson"}).status, 0);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(m_zenro / "index.geojson"))["features"].size(), 6u);
}

TEST_F(Series, OtherEnginesGetCommandsThatDrawEachSheetOnce) {
    ASSERT_EQ(Plan().status, 0);
    const Outcome list = m_zenro.Run({"series", "draw", "plan.gpkg", "--engine", "list", "--chunk-minutes", "0.001"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(Count(list.out, "\n"), 6);
    m_zenro.File("commands", list.out + list.out);  // and each twice: what is done is passed over
    EXPECT_EQ(std::system(("cd '" + m_zenro.folder().string() + "' && sh ./commands").c_str()), 0);
    EXPECT_EQ(Status()["done"], 6);
    std::size_t lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_zenro / "plan.run/logs"))
        lines += static_cast<std::size_t>(Count(ReadFile(entry.path()), "\n"));
    EXPECT_EQ(lines, 6u);
}

// Files beyond a kilobyte stand for a disk that is full: the second chunk writes none of its sheets.
TEST_F(Series, ADiskThatFillsUpInTheMiddleLeavesTheRestDue) {
    ASSERT_EQ(Plan().status, 0);
    const Outcome list = m_zenro.Run({"series", "draw", "plan.gpkg", "--engine", "list", "--chunk-minutes", "0.001"});
    ASSERT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    std::string commands, line;
    for (int i = 0; std::getline(lines, line); ++i) commands += (i == 3 ? "ulimit -f 1\n" : "") + line + "\n";
    m_zenro.File("commands", commands);
    EXPECT_NE(std::system(("cd '" + m_zenro.folder().string() + "' && bash ./commands 2>/dev/null").c_str()), 0);
    const nlohmann::json status = Status();
    EXPECT_EQ(status["done"], 3) << status.dump();
    EXPECT_EQ(status["due"], 3) << status.dump();
    EXPECT_EQ(status["failed"], 0) << status.dump();
    ASSERT_FALSE(status["failures"].empty());
    EXPECT_NE(status["failures"][0]["reason"].get<std::string>().find("File too large"), std::string::npos)
        << status.dump();
    EXPECT_EQ(Sheets().size(), 3u);
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg"}).status, 0);
    EXPECT_EQ(Status()["done"], 6);
    const auto continued = Sheets();
    ASSERT_EQ(m_zenro.Run({"series", "draw", "plan.gpkg", "--all"}).status, 0);
    EXPECT_EQ(Sheets(), continued);
}

// A busy controller: squeue goes without an answer for a while, though "scontrol ping" gets one.
TEST_F(Series, ASlurmThatDoesNotAnswerAtOnceIsWaitedFor) {
    std::filesystem::create_directory(m_zenro / "slurm");
    const auto stand_in = [&](const char* name, const std::string& script) {
        m_zenro.File(std::string("slurm/") + name, "#!/bin/bash\n" + script);
        std::filesystem::permissions(m_zenro / "slurm" / name, std::filesystem::perms::owner_all);
    };
    const std::string here = (m_zenro / "slurm").string();
    stand_in("sbatch",
             "for a; do case $a in --array=1-*) n=${a#--array=1-};; *) s=$a;; esac; done\n"
             "(sleep 1; for i in $(seq $n); do SLURM_ARRAY_TASK_ID=$i sh \"$s\"; done; touch '" +
                 here + "/ended') >/dev/null 2>&1 &\necho 7\n");
    stand_in("squeue", "if [ -e '" + here +
                           "/ended' ]; then echo '77 77 RUNNING None'; exit 0; fi\n"
                           "touch '" +
                           here + "/asked'; exit 1\n");
    stand_in("scontrol", "exit 0\n");
    ASSERT_EQ(Plan().status, 0);
    const Outcome r = m_zenro.Run({"series", "draw", "plan.gpkg", "--engine", "slurm", "--quiet"}, "",
                                  {"PATH=" + here + ":" + std::getenv("PATH")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(m_zenro / "slurm" / "asked"));
    EXPECT_EQ(Status()["done"], 6);
}

TEST(Records, TheNewerRunCountsAndInOneRunTheBetterEnd) {
    tool::SheetRecord failed;
    failed.number = "a";
    failed.run = 3;
    tool::SheetRecord done = failed, older = failed;
    done.state = tool::SheetState::done;
    older.run = 2;
    older.state = tool::SheetState::done;
    for (const bool turned : {false, true}) {
        const ScratchDir folder;
        std::vector<tool::SheetRecord> all = {older, failed, done, failed};
        if (turned) std::reverse(all.begin(), all.end());
        std::ofstream log(folder / "a.jsonl");
        for (const auto& r : all) log << tool::ToLine(r) << "\n";
        log << "{\"number\":\"b\",\"ru";  // killed in the middle
        log.close();
        long long broken = 0;
        const auto records = tool::ReadLogs(folder.path(), broken);
        EXPECT_EQ(broken, 1);
        ASSERT_EQ(records.count("a"), 1u);
        EXPECT_EQ(records.at("a").run, 3);
        EXPECT_EQ(records.at("a").state, tool::SheetState::done);
    }
}

}  // namespace
