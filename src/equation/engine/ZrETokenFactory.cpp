#include "ZrETokenFactory.h"

#include "ZrEToken.h"

#include <memory>
#include <new>

/// Storage for BlockSize tokens; a token is constructed in its cell by
/// create and destroyed there by reset.
struct ZrETokenFactory::Block
{
    alignas(ZrEToken) unsigned char cells[BlockSize][sizeof(ZrEToken)];
};

ZrETokenFactory::ZrETokenFactory() = default;

ZrETokenFactory::~ZrETokenFactory()
{
    reset();
}

ZrEToken *ZrETokenFactory::slot(int index) const
{
    return std::launder(
        reinterpret_cast<ZrEToken *>(m_blocks[index / BlockSize]->cells[index % BlockSize]));
}

ZrEToken *ZrETokenFactory::create(int kind)
{
    // The cells are raw storage, constructed one by one: not zeroed first.
    if (m_count / BlockSize == int(m_blocks.size()))
        m_blocks.push_back(std::unique_ptr<Block>(new Block));
    void *storage = m_blocks[m_count / BlockSize]->cells[m_count % BlockSize];
    ZrEToken *token = ::new (storage) ZrEToken;
    ++m_count;
    token->kind = kind;
    return token;
}

void ZrETokenFactory::reset()
{
    for (int i = 0; i < m_count; ++i)
        std::destroy_at(slot(i));
    m_count = 0;
    // A long text's blocks go again; an ordinary equation's stay.
    if (m_blocks.size() > KeptBlocks)
        m_blocks.resize(KeptBlocks);
}
