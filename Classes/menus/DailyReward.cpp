#include "Classes/menus/DailyReward.h"

#include "Classes/foundation/Common.h"

namespace {

// Dates come from the network and from the store, so any int may appear: the arithmetic runs
// in 64 bits to keep D0 + 1 and C + 1 from overflowing.
using Wide = long long;

}  // namespace

void DailyReward::storeDate(Date today) {
    Common::setIntegerForKey("m_year", today.year, true);
    Common::setIntegerForKey("m_mon", today.month, true);
    Common::setIntegerForKey("m_day", today.day, true);
}

int DailyReward::lastDayOfMonth(int month, int year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return year % 4 == 0 && year % 100 != 0 ? 29 : 28;
        default:
            return 31;
    }
}

int DailyReward::nextDayCount(Date stored, int dayCount, Date today) {
    const Wide y0 = stored.year, m0 = stored.month, d0 = stored.day;
    const Wide y = today.year, m = today.month, d = today.day;
    const Wide count = dayCount;
    const Wide newRun = 1, repeat = count, nextDay = count + 1;

    Wide next = 0;
    if (count == 0) {
        next = y0 == 0 ? newRun : 0;
    } else if (y0 > y) {
        next = repeat;
    } else if (m == m0) {
        // The year is not compared: the same date a year later counts as the same day.
        if (d == d0) {
            next = 0;
        } else if (d == d0 + 1) {
            next = nextDay;
        } else if (d > d0 + 1) {
            next = newRun;
        } else {
            next = repeat;
        }
    } else if (m > m0) {
        if (m == m0 + 1 && d == 1) {
            if (d0 == lastDayOfMonth(stored.month, stored.year)) {
                next = nextDay;
            } else if (m0 == 2 && d0 >= 28) {
                next = repeat;
            } else {
                next = newRun;
            }
        } else {
            next = newRun;
        }
    } else if (m0 == 12 && m == 1 && y == y0 + 1) {
        next = d0 == 31 && d == 1 ? nextDay : repeat;
    } else {
        next = newRun;
    }

    // The seventh consecutive day starts a new run; so does a stored count edited out of range.
    if (next != 0 && (next > kRunDays || next < 1)) {
        next = newRun;
    }
    return static_cast<int>(next);
}
