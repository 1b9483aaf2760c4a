// The real Tirvalona from the program folder, through pipes: exit codes, the report on
// standard error, the end of input, failed reads and writes of its standard streams,
// prompts shown before the program waits, Ctrl+C, and the shape of the random
// exercises' output.

#include "session_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace console_testing;
using Clock = std::chrono::steady_clock;

// Tirvalona started in its own folder with its three standard streams on pipes.
class Program {
public:
    // Failures are added without ASSERT macros, which cannot be used in a constructor. On an early
    // return pid_ and the three descriptors keep their -1, and the destructor skips them.
    Program()
    {
        // Writing to a program that has already ended then fails with EPIPE, which pumpUntil
        // handles, instead of killing the test process. The setting stays for the rest of the
        // process and is inherited by the child.
        std::signal(SIGPIPE, SIG_IGN);
        const char *folder = std::getenv("TIRVALONA_BIN_DIR");
        if (folder == nullptr) {
            ADD_FAILURE() << "TIRVALONA_BIN_DIR is not set";
            return;
        }
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // The child must drop its copies of the pipe ends too. If it kept in[1], it would hold
            // the writing end of its own input and would never see the end of it.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            if (chdir(folder) == 0)
                execl("./Tirvalona", "Tirvalona", static_cast<char *>(nullptr));
            // Reached only when the folder or the program cannot be opened. _exit leaves the
            // copied state of the test process alone, with no buffers flushed twice and no exit
            // handlers run.
            _exit(127);
        }
        // The parent gives up the child's ends. With out[1] or err[1] still open here, reading
        // would never report the end of those streams and outOpen_ and errOpen_ would stay true.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        // With a blocking write, a long input could fill its pipe while the program is itself
        // stuck on a full output pipe, and neither side would move again.
        fcntl(in_, F_SETFL, O_NONBLOCK);
    }

    ~Program()
    {
        // A test that stops at a failed ASSERT leaves the program running, so it is killed and
        // collected here. Once exited_ is set the process number may belong to another process and
        // must not be signalled.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0)
                close(fd);
    }

    // Nothing is written yet: the text waits in pending_ until pumpUntil, waitForOutput or finish
    // moves it.
    void send(const std::string &text) { pending_ += text; }

    // Only a request. The pipe is closed by pumpUntil once pending_ is empty, so text sent earlier
    // still arrives.
    void closeInput() { closeAfterPending_ = true; }

    // Moves data until `done` holds or the time is up; true if `done` held.
    template <class Done> bool pumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto end = Clock::now() + limit;
        // The condition is tested before the clock, so one that already holds returns true at
        // once, whatever the limit.
        while (!done()) {
            if (Clock::now() > end)
                return false;
            if (in_ >= 0 && pending_.empty() && closeAfterPending_) {
                close(in_);
                in_ = -1;
            }
            pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};
            // The input takes part only while there is text to send. An empty pipe is always ready
            // for writing, so polling it without need would make the loop spin instead of waiting.
            const nfds_t count = in_ >= 0 && !pending_.empty() ? 3 : 2;
            // The 20 ms bound lets the loop look at the condition and the clock again even when no
            // data moves. An interrupted poll leaves the revents at their initial 0 and the round
            // does nothing.
            if (poll(fds, count, 20) < 0 && errno != EINTR)
                return false;
            readFrom(out_, fds[0].revents, out, outOpen_);
            readFrom(err_, fds[1].revents, err, errOpen_);
            // POLLERR is how a pipe reports that its reader is gone. The write is then still
            // tried, since its EPIPE is what clears pending_, which would otherwise keep the input
            // from ever being closed.
            if (count == 3 && (fds[2].revents & (POLLOUT | POLLERR))) {
                // The write may take only a part of the text; that part is removed and the rest
                // waits for the next round.
                const ssize_t n = write(in_, pending_.data(), pending_.size());
                if (n > 0)
                    pending_.erase(0, static_cast<std::size_t>(n));
                else if (n < 0 && errno == EPIPE)
                    pending_.clear();
            }
            // The end of both streams means the program is ending or has ended, so a blocking wait
            // is acceptable. Collecting it only now also means that out and err are complete when
            // this sets exited_.
            if (!outOpen_ && !errOpen_ && !exited_)
                reap(true);
        }
        return true;
    }

    bool waitForOutput(const std::string &tail)
    {
        // The tail is compared with all output so far, so it has to be text after which the
        // program pauses, such as a prompt.
        return pumpUntil([&] { return out.ends_with(tail); });
    }

    // Sends the rest, closes the input and waits for the exit; the wait status.
    int finish()
    {
        closeInput();
        const bool ended = pumpUntil([&] { return exited_; });
        EXPECT_TRUE(ended) << "the program did not end; output so far:\n" << out;
        // This is the raw wait status, not the exit code: exitedWith or the WIFSIGNALED macros
        // must take it apart. If the program never ended it is still -1.
        return status_;
    }

    bool stillRunning()
    {
        // Asks without waiting. A process may be collected only once, hence the test of exited_
        // first; if it did end, its status is kept for finish.
        if (!exited_)
            reap(false);
        return !exited_;
    }

    pid_t pid() const { return pid_; }

    std::string out;
    std::string err;

private:
    void readFrom(int fd, short events, std::string &into, bool &open)
    {
        // POLLHUP without POLLIN means that the writer is gone and nothing is left. The read must
        // still happen then, because its result 0 is what marks the stream as ended.
        if (!open || !(events & (POLLIN | POLLHUP)))
            return;
        char buffer[65536];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            into.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            open = false;
    }

    void reap(bool block)
    {
        // With WNOHANG a running child gives 0, so exited_ stays false and the question can be
        // asked again.
        if (waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_)
            exited_ = true;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;
    bool closeAfterPending_ = false;
    bool outOpen_ = true, errOpen_ = true, exited_ = false;
    int status_ = -1;
};

struct Finished {
    std::string out;
    std::string err;
    int status;
};

Finished run(const std::string &input)
{
    Program program;
    program.send(input);
    // finish must come before the strings are copied, as it does the sending and the collecting.
    const int status = program.finish();
    return {program.out, program.err, status};
}

bool exitedWith(int status, int code)
{
    // The exit code has a meaning only after a normal exit, so a program ended by a signal fails
    // here for every expected code.
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

TEST(ConsoleProgram, OpensFromTheProgramFolderAndQuits)
{
    const Finished result = run("99\n\n");
    EXPECT_TRUE(exitedWith(result.status, 0));
    EXPECT_EQ(result.out, openingScreen + menuScreen + choicePrompt + programEnd);
    EXPECT_EQ(result.err, "");
}

TEST(ConsoleProgram, WritesTheCoreBytesUnchanged)
{
    // Well over the output buffer, with the raw bytes of the code table and the é.
    std::string input = "13\n1\n";
    // The second line of each round varies from 0 to 11, so the 40 repetitions do not all print
    // the same.
    for (int i = 0; i < 40; ++i)
        input += "a\n" + std::to_string(i % 12) + "\n";
    input += "n\nj\n15\n";
    for (int i = 0; i < 200; ++i)
        input += "a\n";
    // The byte 0xFF equals the end-of-input value if a plain char is widened carelessly, so it is
    // sent in the middle of the sentence with text after it.
    input += "n\nj\n12\nAhoj \xE9\xff svete.\nn\nq\n\n";
    const Finished real = run(input);
    const SessionResult core = runSession(input);
    EXPECT_TRUE(exitedWith(real.status, 0));
    EXPECT_GT(real.out.size(), 100000u);
    // Compared inside EXPECT_TRUE so that a difference does not print both texts, each of over
    // 100000 bytes.
    EXPECT_TRUE(real.out == core.out) << "the program's output differs from the core's";
}

struct FailureCase {
    const char *name;
    const char *input;
    const char *firstLine;
    const char *lastOutput;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

const FailureCase failureCases[] = {
    {"MenuChoice", "abc\n", "Runtime error 106 (EInOutError) in Tirvalona, menu choice, whole-number read",
     "Ktery program chcete spustit? "},
    {"RealInExercise", "2\n1,5\n", "Runtime error 106 (EInOutError) in Tirvalona, exercise 2, real-number read",
     "polomer: "},
};

class ConsoleProgramInvalid : public testing::TestWithParam<FailureCase> {};

TEST_P(ConsoleProgramInvalid, ReportsOnStandardErrorWithCodeOne)
{
    // Input after the bad number is never read.
    const Finished result = run(std::string(GetParam().input) + "99\n\n");
    // The bad number has to end the program at once: if it asked again, the added 99 would lead to
    // code 0.
    EXPECT_TRUE(exitedWith(result.status, 1)) << result.status;
    EXPECT_EQ(result.err, std::string(GetParam().firstLine) + "\nInvalid numeric input.\n");
    EXPECT_TRUE(result.out.ends_with(GetParam().lastOutput)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Reads, ConsoleProgramInvalid, testing::ValuesIn(failureCases),
                         [](const auto &info) { return std::string(info.param.name); });

std::string fileText(const std::string &path)
{
    // A file that does not exist yet gives an empty string, which lets waitsAfter look before the
    // child has created its output.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files a test makes, removed when it is done with them.
struct RemovedAtEnd {
    std::vector<std::string> paths;
    // Runs on whichever path the function is left. The result of remove is ignored, since some of
    // the files may never have been made.
    ~RemovedAtEnd()
    {
        for (const std::string &path : paths)
            std::remove(path.c_str());
    }
};

// Tirvalona (or `command` around it) run to its end from the program folder, standard
// output and error into files, input from a file holding `input`; `arrange` runs in
// the child just before the program starts, to replace or close its streams, and
// `meanwhile` in the test while the program runs.
Finished runArranged(const std::string &input, const std::function<void()> &arrange,
                     std::vector<std::string> command = {"./Tirvalona"},
                     const std::function<void(pid_t, const std::string &outPath)> &meanwhile = {})
{
    // The process number keeps test processes that run at the same time from sharing files.
    const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_";
    const std::string inPath = dir + "tirvalona_in", outPath = dir + "tirvalona_out", errPath = dir + "tirvalona_err";
    const RemovedAtEnd removed{{inPath, outPath, errPath}};
    // The temporary stream is closed at the end of this statement, so the input is completely on
    // disk before the fork.
    std::ofstream(inPath, std::ios::binary) << input;
    const char *folder = std::getenv("TIRVALONA_BIN_DIR");
    if (folder == nullptr) {
        ADD_FAILURE() << "TIRVALONA_BIN_DIR is not set";
        return {};
    }
    std::vector<char *> argv;
    for (std::string &word : command)
        argv.push_back(word.data());
    // execvp needs the closing null pointer. The other pointers lead into command, this function's
    // own copy, which outlives the fork.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (int fd : {in, out, err})
            close(fd);
        // Runs after the files are in place, so it can override them, and before chdir and exec,
        // so the program inherits the result.
        arrange();
        // execvp looks up a name without a slash in PATH, which the nohup test needs;
        // "./Tirvalona" is taken as a path in the folder just entered.
        if (chdir(folder) == 0)
            execvp(argv[0], argv.data());
        _exit(127);
    }
    // Called before the wait loop, so the child has not been collected and its number and its
    // /proc entry remain valid throughout.
    if (meanwhile)
        meanwhile(pid, outPath);
    int status = -1;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            ADD_FAILURE() << "the program did not end";
            // After this kill the status tells of SIGKILL, so the caller's exitedWith fails as
            // well.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    // The files are read before the destructor of removed deletes them.
    return {fileText(outPath), fileText(errPath), status};
}

void replaceStream(int target, const char *path, int flags)
{
    const int fd = open(path, flags);
    // dup2 closes whatever stood on target, and the program started later inherits the new stream
    // under the same number.
    dup2(fd, target);
    close(fd);
}

// A pseudo-terminal: the program reads its side, the test holds the other.
struct Terminal {
    Terminal()
    {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test,
        // which a hang-up could otherwise signal. The slave can be opened only after grantpt and
        // unlockpt; if any step fails it stays -1 and the tests skip.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Terminal()
    {
        hangUp();
        close(slave);
    }
    // In the child: the terminal's side as standard input, and the test's side closed.
    void takeAsInput()
    {
        dup2(slave, 0);
        // A copy of the master kept in the child would hold the terminal open, and hangUp in the
        // test would then have no effect.
        close(master);
    }
    // As when the terminal's window is closed: a read waiting on it fails.
    void hangUp()
    {
        if (master >= 0)
            close(master);
        // Marks the side as closed, so the destructor may call hangUp again after a test has done
        // so.
        master = -1;
    }
    int master = -1;
    int slave = -1;
};

// True once the process sleeps (it blocks in a read) after `text` appeared in the file.
bool waitsAfter(pid_t pid, const std::string &outPath, const std::string &text)
{
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
        // The state letter stands two places after the name's closing bracket, as in "123
        // (Tirvalona) S 1". The last bracket is searched because a name may contain one. For an
        // empty text npos + 2 wraps to 1, which the size check below refuses.
        const std::size_t state = stat.rfind(')') + 2;
        if (fileText(outPath).ends_with(text) && state < stat.size() && stat[state] == 'S')
            return true;
        usleep(2000);
    }
    return false;
}

// The menu choice is the first read of a session, so an input that is unreadable from the start
// fails there.
const std::string readFailure = "Runtime error 100 (EInOutError) in Tirvalona, menu choice, whole-number read\n"
                                "Disk read error.\n";

TEST(ConsoleProgramReadFailure, InputIsAFolder)
{
    // A folder can be opened for reading, but reading from it fails, so the error appears at the
    // program's first read and not at its start.
    const Finished result = runArranged("", [] { replaceStream(0, "/", O_RDONLY | O_DIRECTORY); });
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    EXPECT_EQ(result.err, readFailure);
    EXPECT_EQ(result.out, openingScreen + menuScreen + choicePrompt);
}

TEST(ConsoleProgramReadFailure, InputIsClosed)
{
    // The child closes its own descriptor 0 just before the program starts, so every read from it
    // fails, which must not be taken for an end of input.
    const Finished result = runArranged("", [] { close(0); });
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    EXPECT_EQ(result.err, readFailure);
    EXPECT_EQ(result.out, openingScreen + menuScreen + choicePrompt);
}

TEST(ConsoleProgramReadFailure, TerminalHungUp)
{
    Terminal terminal;
    if (terminal.slave < 0)
        GTEST_SKIP() << "no pseudo-terminal can be opened here";
    const Finished result = runArranged(
        "", [&] { terminal.takeAsInput(); }, {"./Tirvalona"},
        [&](pid_t pid, const std::string &outPath) {
            // The hang-up must hit a read already in progress, hence the wait. EXPECT rather than
            // ASSERT makes sure that the terminal is hung up even if the wait fails, so the
            // program can end.
            EXPECT_TRUE(waitsAfter(pid, outPath, choicePrompt));
            terminal.hangUp();
        });
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    EXPECT_EQ(result.err, readFailure);
    EXPECT_EQ(result.out, openingScreen + menuScreen + choicePrompt);
}

TEST(ConsoleProgramReadFailure, TerminalPutAwayByNohup)
{
    // nohup replaces a terminal on standard input by a file that cannot be read.
    Terminal terminal;
    if (terminal.slave < 0)
        GTEST_SKIP() << "no pseudo-terminal can be opened here";
    const Finished result = runArranged("", [&] { terminal.takeAsInput(); }, {"nohup", "./Tirvalona"});
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    // nohup may write a message of its own to standard error first, so only the end is compared.
    EXPECT_TRUE(result.err.ends_with(readFailure)) << result.err;
    EXPECT_EQ(result.out, openingScreen + menuScreen + choicePrompt);
}

struct WriteFailureCase {
    std::string name;
    std::string input;
    std::string place;
};

void PrintTo(const WriteFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string repeated(int times, const std::string &text)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The place is where the failed write shows, not where the text was printed: AtTheEnd has gone
// through a menu and a whole exercise before the program end reports it, since the output is
// buffered.
const WriteFailureCase writeFailureCases[] = {
    {"AtTheEnd", "15\nn\nq\n\n", "program end"},
    {"AtTheEndOfInput", "15\nn\n", "exercise 15"},
    // The ASCII table fills the output buffer long before the program ends.
    {"InsideAnExercise", "13\n1\n" + repeated(40, "a\n1\n") + "n\nq\n\n", "exercise 13"},
};

class ConsoleProgramWriteFailure : public testing::TestWithParam<WriteFailureCase> {};

TEST_P(ConsoleProgramWriteFailure, OnAFullDisk)
{
    // /dev/full can be opened for writing, but each write to it fails as on a full disk.
    const Finished result = runArranged(GetParam().input, [] { replaceStream(1, "/dev/full", O_WRONLY); });
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    EXPECT_EQ(result.err, "Runtime error 101 (EInOutError) in Tirvalona, " + GetParam().place +
                              ", output write\nDisk write error.\n");
}

TEST_P(ConsoleProgramWriteFailure, OnAClosedOutput)
{
    const Finished result = runArranged(GetParam().input, [] { close(1); });
    EXPECT_TRUE(exitedWith(result.status, 2)) << result.status;
    EXPECT_EQ(result.err, "Runtime error 101 (EInOutError) in Tirvalona, " + GetParam().place +
                              ", output write\nDisk write error.\n");
}

INSTANTIATE_TEST_SUITE_P(Writes, ConsoleProgramWriteFailure, testing::ValuesIn(writeFailureCases),
                         [](const auto &info) { return info.param.name; });

TEST(ConsoleProgram, EndOfInputEndsWithCodeZero)
{
    // The inputs stop at different reads: the menu, a real number, a guess in the game, the middle
    // of a sentence and the final wait.
    for (const char *input : {"", "\n\n", "2\n", "1\nl\n2\n", "12\nno full stop", "99\n"}) {
        const Finished result = run(input);
        EXPECT_TRUE(exitedWith(result.status, 0)) << input;
        EXPECT_EQ(result.err, "") << input;
        EXPECT_TRUE(result.out.starts_with(openingScreen)) << input;
    }
}

TEST(ConsoleProgram, PromptsShowBeforeItWaits)
{
    Program program;
    // The prompt can arrive only if the program flushes it before it blocks in the read; otherwise
    // this times out after 20 seconds.
    ASSERT_TRUE(program.waitForOutput(choicePrompt));
    program.send("\n");
    program.send("15\n");
    ASSERT_TRUE(program.waitForOutput("Chcete pokracovat znovu? A/N > "));
    program.send("n\n");
    ASSERT_TRUE(program.waitForOutput("Quit (Q), Jiny program (J). "));
    program.send("q\n");
    ASSERT_TRUE(program.waitForOutput("Nashledanou!"));
    // It goes on waiting for Enter.
    program.pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(program.stillRunning());
    program.send("\n");
    EXPECT_TRUE(exitedWith(program.finish(), 0));
    EXPECT_EQ(program.err, "");
}

TEST(ConsoleProgram, CtrlCKeepsTheDefaultHandling)
{
    Program program;
    program.send("2\n");
    // The prompt proves that the program has started and passed any setup of its signals before
    // the signal is sent.
    ASSERT_TRUE(program.waitForOutput("polomer: "));
    kill(program.pid(), SIGINT);
    const int status = program.finish();
    // A program that caught the signal and then exited by itself would have a normal exit status
    // and fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

// The number between `label` and the next full stop from `from` on, or -1.
int numberAfter(const std::string &text, const std::string &label, std::size_t from = 0)
{
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos)
        return -1;
    const std::size_t start = at + label.size();
    const std::size_t stop = text.find('.', start);
    const std::string digits = text.substr(start, stop - start);
    // Only digits are accepted, so a real result is never negative and -1 is free to mean not
    // found. From "Cislo B je 12." the label leaves 12. An empty label matches at from itself and
    // reads the number standing there.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

// The text from each `marker` to the next one.
std::vector<std::string> pieces(const std::string &text, const std::string &marker)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find(marker); at != std::string::npos;) {
        const std::size_t next = text.find(marker, at + marker.size());
        // The text before the first marker is dropped and the last piece runs to the end: "xMaMb"
        // split at "M" gives "a" and "b".
        found.push_back(text.substr(at + marker.size(), next == std::string::npos ? next : next - at - marker.size()));
        at = next;
    }
    return found;
}

TEST(ConsoleProgram, GuessingGameOutputShape)
{
    // Guessing 1, 2 and 3 every time: a win names the try's number, a loss a secret above 3.
    std::string input = "1\nt\n";
    const int games = 40;
    // Three guesses are sent even if an earlier one wins. After a win with 1, the 2 and the 3
    // reach the continuation question as wrong letters, it asks again, and the a or n is still
    // read as the answer.
    for (int i = 0; i < games; ++i)
        input += std::string("1\n2\n3\n") + (i + 1 < games ? "a\n" : "n\n");
    input += "q\n\n";
    const Finished result = run(input);
    ASSERT_TRUE(exitedWith(result.status, 0));
    const auto played = pieces(result.out, "Ciselny Rozsah 1-20. Pocitac si nyni ulozil cislo, uhodni jake!\n");
    ASSERT_EQ(played.size(), static_cast<std::size_t>(games));
    std::set<int> secrets;
    for (const std::string &game : played) {
        const std::string tries[] = {"Tvuj prvni pokus: ", "Tvuj druhy pokus: ", "Tvuj treti pokus: "};
        int taken = 0;
        std::size_t at = 0;
        // Typed guesses are not part of the output, so the prompts stand directly one after
        // another and counting them gives the number of tries. The position is left just behind
        // the last prompt, where the result is searched.
        while (taken < 3 && game.compare(at, tries[taken].size(), tries[taken]) == 0)
            at += tries[taken++].size();
        const int won = numberAfter(game, "VYHRAL JSI! Opravdu to bylo ", at);
        const int lost = numberAfter(game, "Prohral jsi. Bylo to ", at);
        if (won != -1) {
            // The guess at try k is k itself, so the secret of a won game equals the number of
            // prompts.
            EXPECT_EQ(won, taken) << game;
            secrets.insert(won);
        } else {
            EXPECT_EQ(taken, 3) << game;
            EXPECT_TRUE(lost >= 4 && lost <= 20) << game;
            secrets.insert(lost);
        }
    }
    // With 20 possible numbers, 40 equal secrets in a row would point to a source that does not
    // vary.
    EXPECT_GT(secrets.size(), 1u) << "every game had the same secret";
}

TEST(ConsoleProgram, RandomThreeOutputShape)
{
    std::string input = "6\n";
    const int rounds = 30;
    // Each round types 1000 as the upper limit and then a, or n in the last one.
    for (int i = 0; i < rounds; ++i)
        input += std::string("1000\n") + (i + 1 < rounds ? "a\n" : "n\n");
    input += "q\n\n";
    const Finished result = run(input);
    ASSERT_TRUE(exitedWith(result.status, 0));
    const auto drawn = pieces(result.out, "Cislo A je ");
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(rounds));
    std::set<std::vector<int>> draws;
    for (const std::string &round : drawn) {
        // The marker has been cut off, so the piece begins with the value of A and an empty label
        // finds it.
        const std::vector<int> abc{numberAfter(round, ""), numberAfter(round, "Cislo B je "),
                                   numberAfter(round, "Cislo C je ")};
        for (int v : abc)
            EXPECT_TRUE(v >= 1 && v <= 1000) << round;
        // The verdict is the line that follows the value of C.
        const std::size_t verdictStart = round.find('\n', round.find("Cislo C je ")) + 1;
        const std::string verdict = round.substr(verdictStart, round.find('\n', verdictStart) - verdictStart);
        const int top = std::max({abc[0], abc[1], abc[2]});
        std::string largest;
        std::string others;
        // Sorts the letters by whether their value equals the top one. For 7, 7 and 3 this gives
        // "AB" and "C", and the verdict must be "A,B jsou stejne a vetsi nez C."
        for (int i = 0; i < 3; ++i)
            (abc[static_cast<std::size_t>(i)] == top ? largest : others) += static_cast<char>('A' + i);
        if (largest.size() == 1)
            EXPECT_EQ(verdict, largest + " je nejvetsi.");
        else if (largest.size() == 3)
            EXPECT_EQ(verdict, "Vsechny jsou stejn\xE9.");
        else
            EXPECT_EQ(verdict,
                      largest.substr(0, 1) + "," + largest.substr(1) + " jsou stejne a vetsi nez " + others + ".");
        draws.insert(abc);
    }
    // 30 rounds form 435 pairs against a thousand million possible triples, so a repeated draw by
    // chance is very unlikely.
    EXPECT_EQ(draws.size(), static_cast<std::size_t>(rounds)) << "rounds repeated the same draw";
}

Finished runWith(std::vector<std::string> arguments)
{
    // By convention the first argument is the program's own name, and runArranged also takes the
    // file to start from it.
    arguments.insert(arguments.begin(), "./Tirvalona");
    // Input a session would read to its end: the options must not start one.
    return runArranged(
        "99\n\n", [] {}, arguments);
}

bool plainAscii(const std::string &text)
{
    // A byte above 127 fails either way: it is below the blank where char is signed and above the
    // tilde where it is not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); });
}

TEST(ConsoleOptions, VersionIsTheProjectVersion)
{
    const Finished result = runWith({"--version"});
    EXPECT_TRUE(exitedWith(result.status, 0)) << result.status;
    // The macro is joined to the neighbouring literals at compile time, so the build must define
    // it as a quoted string.
    EXPECT_EQ(result.out, "Tirvalona " TIRVALONA_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

TEST(ConsoleOptions, HelpShowsUsageAndBothOptions)
{
    // An argument after --help is not looked at, as with GNU programs.
    for (const std::vector<std::string> &arguments : {std::vector<std::string>{"--help"}, {"--help", "--bogus"}}) {
        const Finished result = runWith(arguments);
        EXPECT_TRUE(exitedWith(result.status, 0)) << result.status;
        EXPECT_TRUE(result.out.starts_with("Usage: Tirvalona [OPTION]\n")) << result.out;
        EXPECT_NE(result.out.find("\n  --help "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\n  --version "), std::string::npos) << result.out;
        EXPECT_TRUE(result.out.ends_with("\n"));
        EXPECT_TRUE(plainAscii(result.out)) << result.out;
        // This text stands for the session's opening screen, which must not appear although the
        // input would let a session run to its end.
        EXPECT_EQ(result.out.find("Programy Tirvalonu"), std::string::npos) << "a session ran";
        EXPECT_EQ(result.err, "");
    }
}

TEST(ConsoleOptions, AnyOtherArgumentIsAnErrorWithCodeTwo)
{
    // Short forms and other capitals are not accepted, and a number is not taken as a menu choice.
    for (const char *argument : {"--verbose", "-h", "--Help", "15", ""}) {
        const Finished result = runWith({argument});
        EXPECT_TRUE(exitedWith(result.status, 2)) << argument << ": " << result.status;
        EXPECT_EQ(result.out, "") << argument;
        EXPECT_EQ(result.err, "Tirvalona: unrecognized option '" + std::string(argument) +
                                  "'\nTry 'Tirvalona --help' for more information.\n");
    }
}

} // namespace
