/*
 * Checks that the vesmira-calc tool prints, for every row of the shared income tables, what that
 * page's result box shows. Each row runs once with its fields as arguments. The whole table then
 * runs once as tab-separated lines on standard input. For both runs the test compares the output,
 * the error stream and the exit status, read from temporary files the child's three standard
 * streams were pointed at.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/income_cases.h"

extern char** environ;

namespace vesmira {
namespace {

// A file of the test's own that is removed again when the test ends.
class TempFile {
public:
    // The name goes under TMPDIR, or /tmp when TMPDIR is unset or empty. mkstemp creates the file
    // and fills the XXXXXX in path_. The descriptor is closed at once because all later access
    // goes through the path.
    TempFile() {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/vesmira-cli-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) throw std::runtime_error("cannot create a file in the temporary folder");
        ::close(fd);
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

    // Opening the stream truncates the file, so each write replaces the whole content.
    void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};

struct Run {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, -1 when the tool did not exit normally
};

// Runs vesmira-calc as a child process with `args` and `input` on its
// standard input.
Run runCalc(const std::vector<std::string>& args, const std::string& input) {
    TempFile in, out, err;
    in.write(input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptors 0, 1 and 2 become the three files. mkstemp has already created them,
    // so no creation flag or mode is given.
    posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
    // argv[0] is the tool's path, followed by the arguments and the null end that posix_spawn
    // needs. The strings are borrowed from args, which lives until the spawn returns.
    std::vector<char*> argv{const_cast<char*>(VESMIRA_CALC)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Run run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VESMIRA_CALC, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number. A failed start is recorded as a test failure and
    // returns empty streams with status -1.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << VESMIRA_CALC;
        return run;
    }
    int status = 0;
    // The wait repeats until waitpid succeeds, so the files are never read before the child has
    // ended.
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = out.read();
    run.err = err.read();
    return run;
}

// Fields are joined with tabs, so blanks inside a field such as " 100000 " reach the tool
// unchanged. The four empty business fields give a line of three tabs.
std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

const std::string kInputErrorLine = "vesmira-calc: 输入数据不完整，请重输......\n";

// One row of a table: the command's inputs and what the result box shows.
struct Row {
    std::string name;
    std::vector<std::string> fields;
    const char* shows;
};

// Every row as arguments, then all rows as the lines of standard input: the
// tool prints what the page's result box shows, and for a row the page
// rejects the input error, an empty line from standard input.
void expectSameAsTable(const std::vector<std::string>& command, const std::vector<Row>& rows) {
    std::string input, out, err;
    bool anyFails = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = command;
        args.insert(args.end(), row.fields.begin(), row.fields.end());
        const Run run = runCalc(args, "");
        if (row.shows) {
            EXPECT_EQ(run.out, std::string(row.shows) + "\n");
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, 0);
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, kInputErrorLine);
            EXPECT_EQ(run.status, 1);
        }
        input += joinFields(row.fields) + "\n";
        out += std::string(row.shows ? row.shows : "") + "\n";
        if (!row.shows) {
            anyFails = true;
            err += "vesmira-calc: line " + std::to_string(i + 1) + ": 输入数据不完整，请重输......\n";
        }
    }
    const Run run = runCalc(command, input);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, err);
    // The batch exits 1 if any row was rejected, even though the other rows still print.
    EXPECT_EQ(run.status, anyFails ? 1 : 0);
}

TEST(IncomeCommands, BusinessPrintsTheTable) {
    std::vector<Row> rows;
    for (const BusinessCase& c : kBusinessCases)
        rows.push_back({c.name, {c.income, c.costs, c.expenses, c.losses}, c.shows});
    expectSameAsTable({"business"}, rows);
}

TEST(IncomeCommands, ContractPrintsTheTable) {
    std::vector<Row> rows;
    for (const ContractCase& c : kContractCases)
        rows.push_back({c.name, {c.income, c.deductionPerMonth, c.months}, c.shows});
    expectSameAsTable({"contract"}, rows);
}

TEST(IncomeCommands, LabourPrintsTheTableForEachKind) {
    struct Kind {
        const char* name;
        // Picks one of the three result columns, so the same amounts are checked under each
        // --kind.
        const char* LabourCase::*shows;
    };
    const Kind kinds[] = {
        {"labour", &LabourCase::labour}, {"author", &LabourCase::author}, {"royalty", &LabourCase::royalty}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<Row> rows;
        for (const LabourCase& c : kLabourCases) rows.push_back({c.name, {c.amount}, c.*kind.shows});
        expectSameAsTable({"labour", "--kind", kind.name}, rows);
    }
}

TEST(IncomeCommands, TransferPrintsTheTable) {
    std::vector<Row> rows;
    for (const TransferCase& c : kTransferCases)
        rows.push_back({c.name, {c.income, c.value, c.expenses}, c.shows});
    expectSameAsTable({"transfer"}, rows);
}

TEST(IncomeCommands, InterestPrintsTheTable) {
    std::vector<Row> rows;
    for (const InterestCase& c : kInterestCases) rows.push_back({c.name, {c.amount}, c.shows});
    expectSameAsTable({"interest"}, rows);
}

}  // namespace
}  // namespace vesmira
