// Time to save and load a grid layout of 1,000 and 10,000 columns, beside the bare read and write
// of a file of the same size in the same run, so the ratio shows what the layout store adds.
// Usage: bench_layout_file

#include "forms/grid/GridLayoutStore.h"

#include "Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

grid::GridLayout wideLayout(int columns)
{
    grid::GridLayout layout;
    for (int c = 0; c < columns; ++c)
        layout.columns << grid::GridColumnLayout{QStringLiteral("ALAN%1").arg(c), QStringLiteral("Alan %1").arg(c), 80, true};
    return layout;
}

void run(int columns, const QString& folder)
{
    const QString file = folder + QStringLiteral("/Form%1.tnm").arg(columns);
    const grid::GridLayoutStore store(file);
    const grid::GridLayout layout = wideLayout(columns);
    const double save = ms([&] { store.save(QStringLiteral("DBG"), layout); });
    const double resave = ms([&] { store.save(QStringLiteral("DBG"), layout); });
    int loaded = 0;
    const double load = ms([&] { loaded = int(store.load(QStringLiteral("DBG"))->columns.size()); });
    QByteArray bytes;
    const double bareRead = ms([&] {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        bytes = in.readAll();
    });
    const double bareWrite = ms([&] {
        QSaveFile out(file + QStringLiteral(".bare"));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.commit();
    });
    std::printf("%6d columns (%d read back, %lld bytes): save %.1f ms, save again %.1f ms, load %.1f ms | bare write %.1f ms, "
                "bare read %.2f ms | load/bare read %.0fx, save again/bare write %.1fx\n",
                columns, loaded, qlonglong(bytes.size()), save, resave, load, bareWrite, bareRead, load / bareRead,
                resave / bareWrite);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    for (const int columns : {200, 1000, 10000})
        run(columns, folder.path());
    return 0;
}
