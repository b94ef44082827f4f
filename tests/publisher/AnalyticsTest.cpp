// The analytics sink and the counters through the real files in the save directory.
#include <nlohmann/json.hpp>

#include "PublisherFixture.h"
#include "game/publisher/Zephrin.h"

using namespace game;

namespace {
using Json = nlohmann::json;

// Parses without exceptions: a bad line becomes a discarded value, which is not an object, so the
// caller's is_object check reports it.
std::vector<Json> Events(const std::vector<std::string>& lines) {
    std::vector<Json> out;
    for (const std::string& line : lines)
        out.push_back(Json::parse(line, nullptr, false));
    return out;
}
}  // namespace

TEST_F(PublisherFixture, EveryEventIsOneParsableLineEvenWithHostileTexts) {
    Configure(Settings()).AnswerConsent(true);
    // Written without escaping, the line break would split the record and leave a made-up event on
    // a line of its own. The line count and the comparison with levelNumber rule that out.
    const std::string hostile = "say \"hi\"\n{\"event\":\"forged\"}\\";
    // The bytes ff and fe never occur in UTF-8. "end" is joined separately because its e is a hex
    // digit and would be read as part of the escape \xfe.
    const std::string notUtf8 = std::string("bad\xff\xfe") + "end";
    const std::vector<int> providers{0, 1};
    Zephrin::OnGameFinished(true, 12.5, hostile);
    // A string literal can convert to bool as a pointer, so "Note" checks that text is stored as
    // text and not as true.
    Zephrin::TrackCustomEvent(
        "RV_Revive",
        {{"ButtonName", notUtf8}, {"IsCompleted", false}, {"Level", std::int64_t{3}}, {"Note", "literal"}},
        nullptr, &providers);

    auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);  // session start, consent, game finished, custom event
    auto events = Events(lines);
    for (const Json& e : events)
        ASSERT_TRUE(e.is_object());
    EXPECT_EQ(events[0]["event"], "session_start");
    EXPECT_EQ(events[0]["cohort"], "full");
    EXPECT_EQ(events[1]["event"], "consent");
    // With the consent record gone, index 1 is the finished game and index 2 the custom event.
    events.erase(events.begin() + 1);

    EXPECT_EQ(events[1]["event"], "game_finished");
    EXPECT_EQ(events[1]["levelNumber"], hostile);
    EXPECT_EQ(events[1]["levelComplete"], true);
    EXPECT_DOUBLE_EQ(events[1]["score"].get<double>(), 12.5);
    EXPECT_EQ(events[1]["successfulGames"], 1);

    const Json& custom = events[2];
    EXPECT_EQ(custom["name"], "RV_Revive");
    EXPECT_TRUE(custom["type"].is_null());
    EXPECT_EQ(custom["providers"], Json::array({0, 1}));
    // Each invalid byte turns into one U+FFFD, which is EF BF BD in UTF-8, and the text around
    // them is kept.
    EXPECT_EQ(custom["properties"]["ButtonName"],
              "bad\xEF\xBF\xBD\xEF\xBF\xBD"
              "end");
    EXPECT_EQ(custom["properties"]["IsCompleted"], false);
    EXPECT_EQ(custom["properties"]["Level"], 3);
    EXPECT_EQ(custom["properties"]["Note"], "literal");
    EXPECT_LT(events[1]["seq"].get<int>(), custom["seq"].get<int>());
}

TEST_F(PublisherFixture, SuccessfulGamesAreKeptAcrossRuns) {
    {
        // The inner scope is the first run; two of its three games are won. The second run starts
        // with a new Runtime and has to get the 2 from the save directory.
        engine::Runtime run;
        OfflinePublisher::Get().Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        Zephrin::OnGameFinished(true, 0, "1");
        Zephrin::OnGameFinished(false, 0, "2");
        Zephrin::OnGameFinished(true, 0, "2");
        EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 2);
    }
    engine::Runtime next;
    OfflinePublisher::Get().Configure(Settings());
    EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 2);
    Zephrin::OnGameFinished(true, 0, "3");
    EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 3);
    // The second run never answers the consent question, so its events reach the file only because
    // the saved yes still holds.
    auto events = Events(Lines("analytics.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["session"], 2);  // the second run is its own session
}

TEST_F(PublisherFixture, UnreadableStateStartsFreshWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Both texts contain a 7 that must not be picked up. The second is well-formed but 300000
    // arrays deep, where a reader that recursed without a limit could run out of stack.
    const Case cases[] = {
        {"cut short", "{\"successfulGames\": 7", "publisher.json: malformed JSON"},
        {"nested too deep",
         "{\"successfulGames\": 7, \"x\": " + std::string(300000, '[') + std::string(300000, ']') + "}",
         "publisher.json: /x/0/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(saveDir / "publisher.json", std::ios::trunc) << c.text;
        // Has to exist before Configure, which reads the file and logs the problem.
        engine::LogCapture log;
        Configure(Settings());
        EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("counters start from zero"));
    }
}

// 2147483647 is the largest 32-bit int, and one more would be signed overflow. Configure would
// count a session, and the won game would raise both other counters, so all three are pushed
// against the limit.
TEST_F(PublisherFixture, CountersAtTheLargestIntStayThere) {
    std::ofstream(saveDir / "publisher.json")
        << "{\"sessions\": 2147483647, \"gameCount\": 2147483647, \"successfulGames\": 2147483647}";
    Configure(Settings());
    Zephrin::OnGameFinished(true, 0, "1");
    EXPECT_EQ(OfflinePublisher::Get().state().sessions, 2147483647);
    EXPECT_EQ(OfflinePublisher::Get().state().gameCount, 2147483647);
    EXPECT_EQ(Zephrin::GetSuccessfulGameCount(), 2147483647);
}

// Events wait in memory until there is an answer. With "accepted now", the session start and first
// game wait, then are written, followed by the consent and the second game: 4 lines. With
// "accepted before, declined now", the first two are written at once and the decline stops the
// rest: 2 lines.
TEST_F(PublisherFixture, NothingIsLoggedWithoutConsent) {
    struct Case {
        const char* what;
        int saved;       // the answer a previous run saved (0: never asked)
        int answer;      // this run's answer, 0: none
        size_t written;  // lines in the file at the end
    };
    // Each run: session start, a game, the answer (if any), another game.
    const Case cases[] = {
        {"never answered", 0, 0, 0},
        {"accepted now: what waited comes first", 0, 1, 4},
        {"declined now: what waited is dropped", 0, 2, 0},
        {"accepted before", 1, 0, 3},
        {"declined before", 2, 0, 0},
        {"accepted before, declined now", 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines left by the previous case would be counted in this one.
        std::filesystem::remove(saveDir / "analytics.jsonl");
        std::ofstream(saveDir / "publisher.json", std::ios::trunc) << "{\"consent\": " << c.saved << "}";
        OfflinePublisher& layer = Configure(Settings());
        Zephrin::OnGameFinished(false, 0, "1");
        // 1 accepts and 2 declines; 0 leaves the question open, so the saved answer, if there is
        // one, decides.
        if (c.answer) layer.AnswerConsent(c.answer == 1);
        Zephrin::OnGameFinished(true, 0, "1");
        auto events = Events(Lines("analytics.jsonl"));
        ASSERT_EQ(events.size(), c.written);
        if (c.written == 4) {
            EXPECT_EQ(events[0]["event"], "session_start");
            EXPECT_EQ(events[1]["event"], "game_finished");
            EXPECT_EQ(events[2]["event"], "consent");
            EXPECT_EQ(events[3]["event"], "game_finished");
            // The numbers must rise across the join between events that waited and events written
            // directly.
            for (size_t i = 1; i < events.size(); ++i)
                EXPECT_LT(events[i - 1]["seq"].get<int>(), events[i]["seq"].get<int>());
        }
        // "accepted" is looked up only once the event is known to be a consent: operator[] on a
        // const object requires the key to exist.
        for (const Json& e : events)
            EXPECT_FALSE(e["event"] == "consent" && e["accepted"] == false) << "a decline is never written";
        // Only the case with no answer, saved or new, still holds events: the session start and
        // two games make 3. An answer either writes the queue out or drops it.
        EXPECT_EQ(layer.analytics().waiting(), 0u + (c.saved == 0 && c.answer == 0 ? 3 : 0));
    }
}
