#pragma once

#include <memory>
#include <vector>

class ZrEToken;

/// Creates and owns every token of one engine. Tokens are never freed one
/// by one; reset frees all of them together. The tokens live in blocks of
/// storage that a reset keeps for the next tree, so a rebuild allocates no
/// tokens.
class ZrETokenFactory
{
public:
    ZrETokenFactory();
    virtual ~ZrETokenFactory();
    ZrETokenFactory(const ZrETokenFactory &) = delete;
    ZrETokenFactory &operator=(const ZrETokenFactory &) = delete;

    /// A new token of the kind with empty texts and style 0, kept here.
    ZrEToken *create(int kind);
    /// Frees every token; the blocks of an ordinary equation stay.
    void reset();
    int count() const { return m_count; }

private:
    static constexpr int BlockSize = 32; ///< tokens per block
    static constexpr int KeptBlocks = 8; ///< blocks a reset keeps

    struct Block;
    ZrEToken *slot(int index) const;

    /// Tokens never move: a block is allocated whole and freed whole.
    std::vector<std::unique_ptr<Block>> m_blocks;
    int m_count = 0; ///< tokens alive: slots 0 .. m_count - 1
};
