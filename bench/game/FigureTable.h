#pragma once
// The program's figures, each beside its target, printed for the console and as a markdown
// table. A figure that was not measured reads n/a, and a target it has no figure for is not met.
#include <optional>
#include <string>
#include <vector>

namespace gamebench {

class FigureTable {
public:
    void Add(std::string figure, std::optional<double> value, std::string unit, int decimals = 2);
    // A figure that passes at `target` or below.
    void AddAtMost(std::string figure, std::optional<double> value, std::string unit, double target, int decimals = 2);

    void PrintConsole() const;
    void PrintMarkdown() const;

private:
    struct Row {
        std::string figure;
        std::optional<double> value;
        std::string unit;
        int decimals = 2;
        std::optional<double> target;
    };
    static std::string Value(const Row& r);
    static std::string Target(const Row& r);
    static std::string Verdict(const Row& r);

    std::vector<Row> _rows;
};

}  // namespace gamebench
