/*
 * Gives a writer the thread's shared QSettings while a batch is open, and otherwise one of its own
 * that goes with the writer.
 */
#include "ZrSettingsWriter.h"

#include <memory>

namespace {
struct BatchState
{
    int depth = 0;
    std::unique_ptr<QSettings> settings;
};

BatchState &batchState()
{
    thread_local BatchState state;
    return state;
}
} // namespace

ZrSettingsWriter::ZrSettingsWriter()
{
    BatchState &state = batchState();
    if (state.depth > 0) {
        // Borrowed from the batch, so such a writer must not be used after the outermost batch
        // ends.
        m_settings = state.settings.get();
    } else {
        m_own.emplace();
        m_settings = &*m_own;
    }
}

QSettings &ZrSettingsWriter::settings()
{
    return *m_settings;
}

ZrSettingsWriter::Batch::Batch()
{
    BatchState &state = batchState();
    if (state.depth++ == 0)
        state.settings = std::make_unique<QSettings>();
}

ZrSettingsWriter::Batch::~Batch()
{
    BatchState &state = batchState();
    if (--state.depth == 0) {
        state.settings->sync();
        state.settings.reset();
    }
}
