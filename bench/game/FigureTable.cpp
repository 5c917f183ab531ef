/*
 * Collects measured figures row by row and prints them in the order they were added, as padded
 * console lines or as a markdown table. Both printers build their cells with the same three
 * helpers, so value, target and verdict read alike in each. Printing leaves the rows unchanged.
 */
#include "FigureTable.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace gamebench {

namespace {

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

void FigureTable::Add(std::string figure, std::optional<double> value, std::string unit, int decimals) {
    // NaN and infinity, such as a ratio over zero, become a missing value, so they print n/a and
    // cannot pass a target.
    if (value && !std::isfinite(*value)) value.reset();
    _rows.push_back({std::move(figure), value, std::move(unit), decimals, std::nullopt});
}

void FigureTable::AddAtMost(std::string figure, std::optional<double> value, std::string unit, double target,
                            int decimals) {
    Add(std::move(figure), value, std::move(unit), decimals);
    _rows.back().target = target;
}

std::string FigureTable::Value(const Row& r) {
    if (!r.value) return "n/a";
    return Fixed(*r.value, r.decimals) + (r.unit.empty() ? "" : " " + r.unit);
}

std::string FigureTable::Target(const Row& r) {
    if (!r.target) return "";
    return "<= " + Fixed(*r.target, r.decimals) + (r.unit.empty() ? "" : " " + r.unit);
}

std::string FigureTable::Verdict(const Row& r) {
    if (!r.target) return "";
    if (!r.value) return "n/a";
    // The unrounded value is compared: with two decimals, 16.704 against 16.7 prints as 16.70
    // beside <= 16.70 and still reads OVER.
    return *r.value <= *r.target ? "ok" : "OVER";
}

void FigureTable::PrintConsole() const {
    for (const Row& r : _rows) {
        const std::string target = Target(r);
        if (target.empty()) std::printf("%-62s %s\n", r.figure.c_str(), Value(r).c_str());
        else
            std::printf("%-62s %-12s (target %s) %s\n", r.figure.c_str(), Value(r).c_str(), target.c_str(),
                        Verdict(r).c_str());
    }
}

void FigureTable::PrintMarkdown() const {
    std::printf("| figure | value | target | |\n|---|---:|---:|---|\n");
    for (const Row& r : _rows)
        std::printf("| %s | %s | %s | %s |\n", r.figure.c_str(), Value(r).c_str(), Target(r).c_str(),
                    Verdict(r).c_str());
}

}  // namespace gamebench
