// The benchmarks' main: Google Benchmark's own, with each figure's goal printed beside it in
// the label column. The goals are in bench/goals.txt; a benchmark without one says so.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::map<std::string, std::string> readGoals(const std::string& path) {
    std::map<std::string, std::string> goals;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::string goal;
        std::getline(words >> std::ws, goal);
        if (!name.empty() && !goal.empty()) goals[name] = goal;
    }
    return goals;
}

class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter(std::map<std::string, std::string> goals, OutputOptions options)
        : ConsoleReporter(options), goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> labelled = runs;
        for (Run& run : labelled) {
            const auto found = goals_.find(run.run_name.function_name);
            const std::string goal = "goal " + (found == goals_.end() ? std::string("not set") : found->second);
            run.report_label = run.report_label.empty() ? goal : run.report_label + "; " + goal;
        }
        ConsoleReporter::ReportRuns(labelled);
    }

private:
    std::map<std::string, std::string> goals_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colours only on a terminal, so piped figures stay plain text.
    const auto options = ::isatty(::fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular;
    GoalReporter reporter(readGoals(CHAINPAW_SOURCE_DIR "/bench/goals.txt"), options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
