/*
 * These tests cover the daily reward from the date reply to the gold in the store. The first
 * groups test the parts alone: the calendar decision as a table, the reader for the time service's
 * JSON, and the address it is asked at. The fixture tests then run the real start menu against a
 * local HTTP server: the menu asks for the date, a panel offers a reward if one is due, and
 * collecting it writes gold, date and count together. Until then nothing may be stored, whether
 * the panel is ignored, the answer is broken or the menu is left early.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/menus/DailyReward.h"
#include "Classes/menus/DayLayer.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/NetTime.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/GameTest.h"

namespace {

using Route = engine::testing::TestHttpServer::Route;
using Date = DailyReward::Date;

// One row of the calendar table: the date and run length in the store, the date the service
// reports, and the day of the run to pay, from 1 to 6. The text names the row when it fails.
struct DecisionCase {
    const char* what;
    Date stored;
    int count;
    Date today;
    int expected;  // 0: nothing is due.
};

TEST(DailyRewardDecision, FollowsTheCalendarOfTheRun) {
    // The next calendar day pays count + 1, and after 6 the run starts over at 1. The same day
    // pays nothing, a gap inside a month falls back to 1, and an earlier day of the same month
    // repeats the count. Month ends depend on real month lengths: 28 Feb to 1 Mar continues the
    // run in 2025 and 2100 but not in 2024, which has a 29th. The last rows use extreme counts and
    // dates, where plain int arithmetic such as INT_MAX + 1 would overflow.
    const std::vector<DecisionCase> cases = {
        {"first answer ever", {0, 0, 0}, 0, {2026, 3, 14}, 1},
        {"a date but no run yet", {2026, 3, 13}, 0, {2026, 3, 14}, 0},
        {"stored year later: repeat", {2027, 1, 1}, 3, {2026, 6, 9}, 3},
        {"same day", {2026, 3, 14}, 2, {2026, 3, 14}, 0},
        {"same date a year on", {2025, 3, 14}, 2, {2026, 3, 14}, 0},
        {"next day", {2026, 3, 14}, 2, {2026, 3, 15}, 3},
        {"a gap of a day", {2026, 3, 14}, 2, {2026, 3, 16}, 1},
        {"earlier day of the month", {2026, 3, 14}, 4, {2026, 3, 10}, 4},
        {"seventh day", {2026, 3, 14}, 6, {2026, 3, 15}, 1},
        {"sixth day repeated", {2026, 3, 14}, 6, {2026, 3, 2}, 6},
        {"31 Jan to 1 Feb", {2026, 1, 31}, 1, {2026, 2, 1}, 2},
        {"30 Jan to 1 Feb", {2026, 1, 30}, 1, {2026, 2, 1}, 1},
        {"30 Apr to 1 May", {2026, 4, 30}, 5, {2026, 5, 1}, 6},
        {"29 Apr to 1 May", {2026, 4, 29}, 5, {2026, 5, 1}, 1},
        {"31 Jan to 2 Feb", {2026, 1, 31}, 1, {2026, 2, 2}, 1},
        {"two months on", {2026, 1, 31}, 1, {2026, 3, 1}, 1},
        {"28 Feb to 1 Mar, common year", {2025, 2, 28}, 2, {2025, 3, 1}, 3},
        {"28 Feb to 1 Mar, leap year", {2024, 2, 28}, 2, {2024, 3, 1}, 2},
        {"29 Feb to 1 Mar, leap year", {2024, 2, 29}, 2, {2024, 3, 1}, 3},
        {"28 Feb to 1 Mar, century", {2100, 2, 28}, 2, {2100, 3, 1}, 3},
        {"29 Feb to 1 Mar, century", {2100, 2, 29}, 2, {2100, 3, 1}, 2},
        {"27 Feb to 1 Mar", {2025, 2, 27}, 2, {2025, 3, 1}, 1},
        {"31 Dec to 1 Jan", {2025, 12, 31}, 4, {2026, 1, 1}, 5},
        {"30 Dec to 1 Jan", {2025, 12, 30}, 4, {2026, 1, 1}, 4},
        {"31 Dec to 2 Jan", {2025, 12, 31}, 4, {2026, 1, 2}, 4},
        {"31 Dec to 1 Jan two years on", {2024, 12, 31}, 4, {2026, 1, 1}, 1},
        {"earlier month", {2026, 5, 3}, 4, {2026, 3, 3}, 1},
        {"count edited below the run", {2026, 3, 14}, -5, {2026, 3, 15}, 1},
        {"count edited far above", {2026, 3, 14}, INT_MAX, {2026, 3, 15}, 1},
        {"dates at the ends of int", {INT_MIN, 3, INT_MAX}, 2, {INT_MIN, 3, INT_MIN}, 2},
    };
    for (const DecisionCase& c : cases) {
        EXPECT_EQ(DailyReward::nextDayCount(c.stored, c.count, c.today), c.expected) << c.what;
    }
}

// Android runs the game on a thread with a small stack; the reader must not recurse into it.
TEST(DailyRewardReply, ANestedReplyIsRefusedOnASmallStack) {
    // The thread function captures nothing, as pthread needs a plain function pointer, so all it
    // uses travels in this struct. The flag starts as true so that only a real refusal by the
    // reader can turn it false.
    struct Job {
        NetTime* time = NetTime::create();
        std::string reply = "{\"Year\":" + std::string(60000, '[');
        bool read = true;
    } job;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 256 KiB for 60000 nested brackets leaves under five bytes of stack a level, so a reader that
    // called itself for each bracket would crash here.
    pthread_attr_setstacksize(&attributes, 256u << 10);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      auto* work = static_cast<Job*>(argument);
                      work->read = work->time->readJson(work->reply);
                      return nullptr;
                  },
                  &job),
              0);
    // The job lives on this function's stack and is written by the thread, so the thread must have
    // ended before the result is read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_FALSE(job.read);
    // A plain test has no game loop to empty the autorelease pool, so the object from create() is
    // let go here.
    engine::AutoreleasePool::instance().drain();
}

TEST(DailyRewardReply, TakesAnObjectWhoseFirstSixMembersOfTheirNamesAreInts) {
    const std::string six = R"("Year":2026,"Month":3,"Day":14,"Hour":1,"Minute":2,"Second":3)";
    struct Case {
        std::string reply;
        bool read;
    };
    // The reply must be one object with only white space around it; a second value or even a zero
    // byte after it is refused. The first member of each name decides: a later "Year" of another
    // type does no harm, but an earlier one spoils the reply. Other members are skipped whatever
    // they nest. Values must be integers that fit int, so 2147483647 passes, while 2147483648 and
    // 2026.0 do not. Calendar sense is not checked here: month 0 is accepted.
    const std::vector<Case> cases = {
        {"{" + six + "}", true},
        {" \n{" + six + "}\r\n", true},
        {R"({"Zone":{"Name":"UTC","Rules":[1,[2]]},)" + six + "}", true},
        {"{" + six + R"(,"Year":"later"})", true},
        {R"({"Year":-7,"Month":0,"Day":2147483647,"Hour":1,"Minute":2,"Second":3})", true},
        {R"({"Year":"2026",)" + six + "}", false},
        {R"({"Year":2147483648,"Month":3,"Day":14,"Hour":1,"Minute":2,"Second":3})", false},
        {R"({"Year":-2147483649,"Month":3,"Day":14,"Hour":1,"Minute":2,"Second":3})", false},
        {R"({"Year":2026.0,"Month":3,"Day":14,"Hour":1,"Minute":2,"Second":3})", false},
        {R"({"Year":[2026],"Month":3,"Day":14,"Hour":1,"Minute":2,"Second":3})", false},
        {R"({"Data":{)" + six + "}}", false},
        {"[{" + six + "}]", false},
        {"{" + six + "} {}", false},
        {"{" + six + "}" + std::string(1, '\0'), false},
        {"{" + six, false},
        {"", false},
    };
    for (const Case& c : cases) {
        NetTime* time = NetTime::create();
        EXPECT_EQ(time->readJson(c.reply), c.read) << c.reply;
        // The fields are looked at only after a successful read; each accepted reply has hour 1
        // and second 3.
        if (c.read) {
            EXPECT_EQ(time->hour, 1) << c.reply;
            EXPECT_EQ(time->second, 3) << c.reply;
        }
    }
    engine::AutoreleasePool::instance().drain();
}

TEST(DailyRewardSetting, TheRequestGoesToTheConfiguredBase) {
    // The base may be configured with or without a trailing slash, and exactly one must end up
    // before the path.
    for (const char* base : {"http://time.example:9000", "http://time.example:9000/"}) {
        GameSettings settings;
        settings.timeServiceBase = base;
        EXPECT_EQ(settings.timeServiceUrl(), "http://time.example:9000/WebTime.svc/");
    }
    EXPECT_EQ(GameSettings().timeServiceUrl(), "http://127.0.0.1:8731/WebTime.svc/");
}

class DailyReward_ : public gametest::GameTest {
protected:
    // Looked up afresh on each call, because the panel comes and goes with the menu; null means
    // that no reward is on offer.
    DayLayer* panel() const { return headless.findFirst<DayLayer>(); }

    // Collects the reward on screen; false when none is shown.
    bool collect() {
        DayLayer* shown = panel();
        if (shown == nullptr) {
            return false;
        }
        // The tap goes to the panel's collect button by position, so moving the button means
        // changing this point. Success is the panel being gone right after it.
        headless.tap({240, 112});
        return panel() == nullptr;
    }
};

TEST_F(DailyReward_, FirstStartPaysDayOneAndTheSameDateNothing) {
    serveDate(2026, 3, 14);
    openStartMenu();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->day(), 1);
    EXPECT_EQ(panel()->localZOrder(), 10);
    EXPECT_TRUE(emptySprites(*panel()).empty());
    const std::vector<engine::testing::TestHttpServer::Received> asked = timeService.received();
    // One start sends exactly one request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].line, "GET /WebTime.svc/ HTTP/1.1");

    headless.tap({430, 50});  // The menu under the panel takes nothing.
    EXPECT_FALSE(headless.findFirst<StartScene>()->isSetOpen());
    ASSERT_TRUE(collect());
    // The first start gives 500 gold, and day one adds 500 * 1.
    EXPECT_EQ(GameDate::gold, 1000);
    EXPECT_EQ(stored("Gold"), 1000);
    EXPECT_EQ(stored("dayCount"), 1);
    EXPECT_EQ(stored("m_year"), 2026);
    EXPECT_EQ(stored("m_mon"), 3);
    EXPECT_EQ(stored("m_day"), 14);
    // Nothing may be left waiting to be written: a game killed right after collecting must not
    // lose the gold or offer the reward twice.
    EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u) << "flushed";

    // The served date is still 14 March, which is now also the stored one, so no panel comes up.
    openStartMenu();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(stored("dayCount"), 1);
}

// A player who leaves before COLLECT (the back key, the game killed) is offered the same
// reward at the next start; what a collected reward stores is unchanged.
TEST_F(DailyReward_, AnUncollectedRewardIsOfferedAgain) {
    // A run of two days that ended on 13 March makes day 3 due on the 14th.
    Common::setIntegerForKey("m_year", 2026, true);
    Common::setIntegerForKey("m_mon", 3, true);
    Common::setIntegerForKey("m_day", 13, true);
    Common::setIntegerForKey("dayCount", 2, true);
    serveDate(2026, 3, 14);
    openStartMenu();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->day(), 3);
    // Showing the panel must not touch the store. If date or count were saved at this point, the
    // next start would see the same day and the reward would be lost.
    EXPECT_EQ(stored("dayCount"), 2);
    EXPECT_EQ(stored("m_day"), 13);

    // Each further start without collecting has to decide the same again, since it reads the same
    // stored date and count.
    for (int start = 0; start < 2; ++start) {
        openStartMenu();
        ASSERT_NE(panel(), nullptr) << "start " << start;
        EXPECT_EQ(panel()->day(), 3);
    }
    const int gold = GameDate::gold;
    ASSERT_TRUE(collect());
    // Day 3 pays 500 * 3, and only now do date and count move on.
    EXPECT_EQ(stored("Gold"), gold + 1500);
    EXPECT_EQ(stored("dayCount"), 3);
    EXPECT_EQ(stored("m_year"), 2026);
    EXPECT_EQ(stored("m_mon"), 3);
    EXPECT_EQ(stored("m_day"), 14);
    EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u);
    openStartMenu();
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(DailyReward_, ConsecutiveDatesPayTheRunAndTheSeventhStartsOver) {
    const int goldAtStart = 500;
    int expectedGold = goldAtStart;
    // The dates cross from 30 June to 1 July, so the run also has to survive a month end through
    // the whole path.
    const Date dates[] = {{2026, 6, 28}, {2026, 6, 29}, {2026, 6, 30}, {2026, 7, 1},
                          {2026, 7, 2},  {2026, 7, 3},  {2026, 7, 4}};
    for (int date = 1; date <= 7; ++date) {
        const Date& today = dates[date - 1];
        serveDate(today.year, today.month, today.day);
        openStartMenu();
        ASSERT_NE(panel(), nullptr) << "date " << date;
        // The seventh date pays day 1 again, as a run has six days.
        const int day = date <= 6 ? date : 1;
        EXPECT_EQ(panel()->day(), day);
        // The markers form two rows of three: day 1 is at x 115, day 3 at 2 * 130 + 115 = 375, and
        // day 4 is back at 115 in the lower row.
        EXPECT_EQ(DayLayer::markerPosition(day),
                  (engine::Vec2{(day - 1) % 3 * 130.0f + 115.0f, day <= 3 ? 570.0f : 390.0f}));
        ASSERT_TRUE(collect());
        // Each day pays 500 times its number, so six days add 10500 to the first 500, and the
        // seventh date another 500.
        expectedGold += 500 * day;
        EXPECT_EQ(stored("Gold"), expectedGold) << "date " << date;
    }
}

TEST_F(DailyReward_, BrokenAnswersLeaveTheMenuUsableAndStoreNothing) {
    const std::string big(10u << 20, ' ');
    // Each answer fails for its own reason, at the status, the size, the transfer or the content.
    // The 500 reply has a body that would be valid, so only its status can refuse it.
    const std::vector<std::pair<const char*, Route>> answers = {
        {"404", Route::reply(404, "")},
        {"500", Route::reply(500,
                             "{\"Year\":2026,\"Month\":3,\"Day\":14,\"Hour\":1,"
                             "\"Minute\":2,\"Second\":3}")},
        {"garbage", Route::reply(200, "<html>teapot</html>")},
        {"not an object", Route::reply(200, "[2026,3,14,1,2,3]")},
        {"missing member", Route::reply(200, "{\"Year\":2026,\"Month\":3,\"Day\":14}")},
        {"strings", Route::reply(200,
                                 "{\"Year\":\"2026\",\"Month\":3,\"Day\":14,\"Hour\":1,"
                                 "\"Minute\":2,\"Second\":3}")},
        {"fractions", Route::reply(200,
                                   "{\"Year\":2026,\"Month\":3.5,\"Day\":14,\"Hour\":1,"
                                   "\"Minute\":2,\"Second\":3}")},
        {"too big for int", Route::reply(200,
                                         "{\"Year\":99999999999,\"Month\":3,\"Day\":14,"
                                         "\"Hour\":1,\"Minute\":2,\"Second\":3}")},
        {"cut short", Route::cutShort("{\"Year\":2026,\"Month\":3,\"Day\":14,\"Hour\":1}", 12)},
        {"10 MB", Route::reply(200, big + "{}")},
        // Nesting a recursive reader would follow off a phone thread's stack.
        {"nested", Route::reply(200, std::string(60000, '['))},
        {"hangs", Route::hanging()},
    };
    for (const auto& [what, route] : answers) {
        serve(route);
        // Short limits keep the hanging answer from holding up the test: it has to fail by timing
        // out, after half a second.
        engine::HttpLimits quick;
        quick.connectTimeout = std::chrono::milliseconds(500);
        quick.totalTimeout = std::chrono::milliseconds(500);
        engine::HttpClient::instance()->setLimits(quick);
        StartScene* menu = openStartMenu();
        ASSERT_NE(menu, nullptr);
        // The menu has to stop waiting after a failure too, or it would stay blocked for a player
        // without a connection.
        EXPECT_FALSE(menu->isWaitingForTime()) << what;
        EXPECT_EQ(panel(), nullptr) << what;
        // The raw text is checked because a missing number and a stored 0 both read as 0; empty
        // text shows that no year was written.
        EXPECT_EQ(raw("m_year"), "") << what;
        EXPECT_EQ(stored("dayCount"), 0) << what;
        // The same tap is swallowed while a reward panel is up, so the settings opening here shows
        // that nothing covers the menu.
        headless.tap({430, 50});
        EXPECT_TRUE(menu->isSetOpen()) << what;
    }

    // The last case gets no HTTP answer at all: the connection itself is refused.
    GameSettings refusing;
    refusing.timeServiceBase = engine::testing::TestHttpServer::refusingUrl();
    GameSettings::setCurrent(refusing);
    StartScene* menu = openStartMenu();
    EXPECT_FALSE(menu->isWaitingForTime());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(raw("m_year"), "");
}

TEST_F(DailyReward_, AnAnswerAfterTheMenuWasLeftIsDroppedAndAskedForAgain) {
    serveDate(2026, 3, 14);
    // The menu asks and is replaced by the shop before any answer can be handed over.
    engine::Director::instance().replaceScene(StartScene::scene());
    // Replacing the menu takes away the one the answer was meant for while the request is still
    // under way.
    engine::Director::instance().replaceScene(ShopScene::scene());
    // Wait until the client has finished the request, then step once more, so that an answer
    // handed over late would have its chance to do harm.
    ASSERT_TRUE(stepUntil([] { return engine::HttpClient::instance()->pendingCount() == 0; }));
    headless.step();
    ASSERT_NE(headless.findFirst<ShopScene>(), nullptr);
    // The server did see the request, so the missing reward comes from the answer being dropped
    // and not from a question never sent.
    EXPECT_EQ(timeService.received().size(), 1u);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(raw("m_year"), "");
    EXPECT_EQ(stored("dayCount"), 0);

    // As nothing was stored, the next menu asks again and still finds day 1 due.
    openStartMenu();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->day(), 1);
}

}  // namespace
