// The time service's reply and the daily reward's decision on it: the input is the reply's
// body, decided against stored runs of every kind, and as the stored date against a few days.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/menus/DailyReward.h"
#include "Classes/tools/NetTime.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Date = DailyReward::Date;

struct Run {
    Date stored;
    int count;
};

constexpr Run kRuns[] = {
    {{0, 0, 0}, 0},           {{2026, 3, 14}, 0},
    {{2026, 3, 14}, 3},       {{2026, 1, 31}, 6},
    {{2024, 2, 28}, 2},       {{2025, 12, 31}, 5},
    {{2027, 1, 1}, 1},        {{2026, 3, 14}, -9},
    {{2026, 3, 14}, 1 << 30}, {{-2147483647 - 1, 12, 2147483647}, 4},
};
constexpr Date kDays[] = {{2026, 3, 15}, {2026, 4, 1}, {2027, 1, 1}, {0, 0, 0}};

void checkDay(int day) {
    if (day < 0 || day > DailyReward::kRunDays) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silenceLog();
    NetTime* time = NetTime::create();
    if (time->readJson(std::string(reinterpret_cast<const char*>(data), size))) {
        const Date today{time->m_year, time->m_mon, time->m_day};
        for (const Run& run : kRuns) {
            checkDay(DailyReward::nextDayCount(run.stored, run.count, today));
        }
        for (const Date& day : kDays) {
            checkDay(DailyReward::nextDayCount(today, 3, day));
        }
        (void)DailyReward::lastDayOfMonth(today.month, today.year);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
