// Saves or reads one file as the program does, for the tests that run it
// with a system call made to fail:
//   savewith save PATH         saves the bytes of its standard input and
//                              prints "" on success, else the refusal
//   savewith read PATH         prints the bytes read, else "refused: " and why
#include "storage/files.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "save") == 0) {
        QByteArray bytes;
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;)
            bytes.append(chunk, qsizetype(got));
        const Outcome<void> saved = writeWholeFile(QFile::decodeName(argv[2]), bytes);
        std::fputs(saved.message().toUtf8().constData(), stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
        const Outcome<QByteArray> read = readWholeFile(QFile::decodeName(argv[2]), 1 << 20);
        const QByteArray shown = read.ok() ? read.value() : "refused: " + read.message().toUtf8();
        std::fwrite(shown.constData(), 1, size_t(shown.size()), stdout);
        return 0;
    }
    std::fputs("usage: savewith save PATH < BYTES | savewith read PATH\n", stderr);
    return 2;
}
