#pragma once

#include <csignal>

#include <sys/resource.h>

/// Lowers the size limit of the files this process writes, for its
/// lifetime: the file system then refuses every byte past the limit (EFBIG,
/// with SIGXFSZ ignored), as a full disk would in the middle of a write.
class ZrFileSizeLimit
{
public:
    explicit ZrFileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit lowered = previous;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~ZrFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    ZrFileSizeLimit(const ZrFileSizeLimit &) = delete;
    ZrFileSizeLimit &operator=(const ZrFileSizeLimit &) = delete;

private:
    rlimit previous {};
    void (*previousHandler)(int) = SIG_DFL;
};
