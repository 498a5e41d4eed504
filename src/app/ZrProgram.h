#pragma once

#include <QStringList>

#include <memory>

class ZrDraw5;

/// The program's start and end, as `main` runs them; the tests run them too.
namespace ZrProgram {
/// Registers the figures of every figure library and the program's
/// resources; safe to call again.
void registerAll();
/// The application's icon, a drawing window started with the arguments
/// (program name first) and shown. Null when start-up ended the process.
std::unique_ptr<ZrDraw5> start(const QStringList &arguments);
/// After the window is gone and before the application: deletes every
/// figure still registered (figures hold fonts and pixmaps).
void finish();
/// main: the application, start, the event loop, finish.
int run(int argc, char **argv);
} // namespace ZrProgram
