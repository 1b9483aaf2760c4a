/*
 * Checks a wrapper around the POSIX file calls that can be told to fail a chosen call or cut a
 * write short. The tests arm a fault, run real calls on a file in a temporary folder, and look at
 * the results, errno and the stored bytes. Armed faults outlive a single call, so the fixture
 * clears them after each test.
 */
#include "platform/os_calls.h"
#include "support/file_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace os = platform::os;
namespace faults = platform::os::faults;
using testing_support::bytesOf;

namespace {

class OsCalls : public testing_support::TempFolderTest {
protected:
    ~OsCalls() override { faults::reset(); }
    QByteArray file = QFile::encodeName(path(u"f.bin"_qs));
};

TEST_F(OsCalls, TheNthCallFailsWithTheGivenErrorAndNothingElseDoes)
{
    // Counted from here, open is call 1 and the first write is call 2. The failed call is logged
    // too, which makes four entries.
    faults::failCall(2, ENOSPC);
    const int fd = os::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(faults::fired());
    errno = 0;
    EXPECT_EQ(os::write(fd, "abc", 3), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(faults::fired());
    EXPECT_EQ(os::write(fd, "abc", 3), 3);
    EXPECT_EQ(os::close(fd), 0);
    EXPECT_EQ(bytesOf(path(u"f.bin"_qs)), "abc");

    ASSERT_EQ(faults::log().size(), 4u);
    EXPECT_EQ(faults::log()[1].call, faults::Call::Write);
    EXPECT_TRUE(faults::log()[1].failed);
    EXPECT_EQ(faults::log()[3].call, faults::Call::Close);
    EXPECT_EQ(faults::log()[3].path, file.toStdString()) << "a descriptor's calls name the path it was opened with";
}

TEST_F(OsCalls, AShortWriteStoresHalfAndTheNextWriteFails)
{
    faults::shortWrite(1, EIO);
    const int fd = os::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_EQ(os::write(fd, "abcdef", 6), 3);
    EXPECT_EQ(os::pwrite(fd, "def", 3, 3), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(os::pwrite(fd, "def", 3, 3), 3);
    os::close(fd);
    EXPECT_EQ(bytesOf(path(u"f.bin"_qs)), "abcdef");
}

TEST_F(OsCalls, AFailedCloseStillClosesTheDescriptor)
{
    const int fd = os::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    faults::failCall(1, EIO);
    EXPECT_EQ(os::close(fd), -1);
    // With no fault left, the EBADF below comes from the system and proves the descriptor was
    // really closed.
    faults::reset();
    EXPECT_EQ(os::close(fd), -1);
    EXPECT_EQ(errno, EBADF);
}

} // namespace
