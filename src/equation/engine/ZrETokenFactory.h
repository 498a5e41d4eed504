#pragma once

#include <memory>
#include <vector>

class ZrEToken;

/// Creates and owns every token of one engine. Tokens are never freed one
/// by one; reset frees all of them together.
class ZrETokenFactory
{
public:
    ZrETokenFactory();
    virtual ~ZrETokenFactory();
    ZrETokenFactory(const ZrETokenFactory &) = delete;
    ZrETokenFactory &operator=(const ZrETokenFactory &) = delete;

    /// A new token of the kind with empty texts and style 0, kept here.
    ZrEToken *create(int kind);
    /// Frees every token; the capacity stays.
    void reset();
    int count() const { return int(m_tokens.size()); }

private:
    std::vector<std::unique_ptr<ZrEToken>> m_tokens;
};
