// The anchor of a listing as a whole process: what a plain C program does to
// read a database in 1 MiB reads and take every record's list line (surname,
// space, first name) apart. Prints the records and a sum over the lines.
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { recordSize = 66, recordsPerRead = 16384 };

static char block[recordsPerRead * recordSize];

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    long records = 0;
    unsigned long sum = 0;
    size_t have = 0;
    ssize_t got;
    while ((got = read(fd, block + have, sizeof block - have)) > 0) {
        have += (size_t)got;
        const size_t whole = have - have % recordSize;
        for (size_t at = 0; at < whole; at += recordSize) {
            const char *record = block + at;
            const int surname = (unsigned char)record[0] < 15 ? (unsigned char)record[0] : 15;
            const int firstName = (unsigned char)record[16] < 15 ? (unsigned char)record[16] : 15;
            char line[31];
            memcpy(line, record + 1, (size_t)surname);
            line[surname] = ' ';
            memcpy(line + surname + 1, record + 17, (size_t)firstName);
            sum += (unsigned)(surname + 1 + firstName) + (unsigned char)line[surname + firstName];
            ++records;
        }
        memmove(block, block + whole, have - whole);
        have -= whole;
    }
    close(fd);
    if (got < 0) {
        perror(argv[1]);
        return 1;
    }
    printf("%ld %lu\n", records, sum);
    return 0;
}
