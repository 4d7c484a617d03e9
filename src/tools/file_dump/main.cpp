// bv-inspect: prints the program's files as JSON, reading them through the program's own code, so
// that format checks can run from the shell. Built with the tests, not installed.
//
//   bv-inspect vault FILE [--password TEXT]
//   bv-inspect users FILE
//   bv-inspect secured FILE --password TEXT [--out PLAIN]
//
// Passwords are converted to 8 bits as the program converts typed text. A refused file ends the
// tool with exit code 1 and the program's message on standard error; wrong usage with exit code 2.

#include "tools/file_dump/dump_commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return bvinspect::RunCommand(app.arguments().mid(1));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return bvinspect::ExitRefused;
    }
}
