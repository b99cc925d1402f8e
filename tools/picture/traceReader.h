// traceReader.h: reads a headless call trace as a stream, one line at a time, into
// calls with typed fields. Memory stays that of the longest line, however long the
// trace; a line that breaks the trace's notation stops the reading with its place.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "raylib.h"

// A line that is not a trace line, or a known call with the wrong fields.
class traceError : public std::runtime_error {
public:
    traceError(long long line, int column, const std::string &message)
        : std::runtime_error(message), line(line), column(column)
    {
    }
    long long line;
    int column;
};

struct traceField {
    bool isText = false;
    bool isWhole = false; // written as a plain integer (a float field may be too)
    std::string text;
    double number = 0;
    int column = 0;
};

class traceCall {
public:
    std::string name;
    std::vector<traceField> fields;
    long long line = 0;

    long long whole(std::size_t i) const;
    float real(std::size_t i) const;
    const std::string &text(std::size_t i) const { return fields[i].text; }
    Color color(std::size_t i) const;
    Rectangle rect(std::size_t i) const { return {real(i), real(i + 1), real(i + 2), real(i + 3)}; }
    Vector2 vec(std::size_t i) const { return {real(i), real(i + 1)}; }
};

class traceReader {
public:
    explicit traceReader(std::istream &in) : in(in) {}

    // The next call, checked against the trace's table of calls; false at the end.
    // A trace must start with InitWindow and end, after its last full line, with
    // CloseWindow: anything else is a truncated trace or another program's.
    bool next(traceCall &call);

private:
    bool readLine();

    std::istream &in;
    std::vector<char> chunk = std::vector<char>(1 << 16);
    std::size_t start = 0;
    std::size_t filled = 0;
    std::string buffer;
    long long lineNumber = 0;
    std::string lastName;
};

// One line, without its line feed, parsed and checked; for tests and the reader.
void parseTraceLine(std::string_view line, long long lineNumber, traceCall &call);
