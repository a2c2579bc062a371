#ifndef VYK_CORE_TIMEZONE_H
#define VYK_CORE_TIMEZONE_H

namespace VYK {

// The zone in which plots label their times, read from texts such as "-CST:-6".
class Timezone {
public:
    Timezone();
    explicit Timezone(char const* text);

    int init();
    // [sign]name:hours. A leading '+' asks for 12-hour labels, '-' for 12-hour labels followed
    // by the UTC time in brackets. An empty text resets; returns whether the text was valid.
    int set(char const* text);

    bool isSet() const;
    int getPM() const;     // 0 24-hour labels, +1 AM/PM, -1 AM/PM with the UTC time
    int getOffset() const; // seconds added to UTC, Const::MISS when no zone is set
    char const* getName() const;
    int print() const;

private:
    char name[5];
    int clock;
    int offset;
};

} // namespace VYK

#endif
