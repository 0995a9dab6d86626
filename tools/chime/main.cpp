// novarta-make-chime <path>: writes the board's new-order sound; the build runs it for build/siparis.wav.

#include "tools/chime/Chime.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: novarta-make-chime <file.wav>\n");
        return 2;
    }
    if (!writeChime(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "novarta-make-chime: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
