#pragma once

// The daily reward's calendar: which day of the six-day run today's date pays, from the date
// stored at the last answer of the time service.
class DailyReward {
public:
    DailyReward() = delete;

    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    static constexpr int kRunDays = 6;

    // The day of the run (1 to 6) to pay today, or 0 when nothing is due. `dayCount` is the
    // stored day of the current run, 0 before the first reward.
    [[nodiscard]] static int nextDayCount(Date stored, int dayCount, Date today);
    // Stores the date of the time service's answer as the date of the last start.
    static void storeDate(Date today);
    // The gold paid on a day of the run.
    [[nodiscard]] static int goldForDay(int day) { return 500 * day; }
    // The last day of a month as the run counts it (February has 29 days in years divisible by
    // 4 but not by 100).
    [[nodiscard]] static int lastDayOfMonth(int month, int year);
};
