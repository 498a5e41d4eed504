#include "ZrETokenFactory.h"

#include "ZrEToken.h"

ZrETokenFactory::ZrETokenFactory() = default;

ZrETokenFactory::~ZrETokenFactory() = default;

ZrEToken *ZrETokenFactory::create(int kind)
{
    const int block = m_count / BlockSize;
    if (block == int(m_blocks.size()))
        m_blocks.push_back(std::make_unique<ZrEToken[]>(BlockSize));
    ZrEToken *token = &m_blocks[block][m_count % BlockSize];
    ++m_count;
    // A token in use is always fresh: reset gave every used slot back as
    // a default token.
    token->kind = kind;
    return token;
}

void ZrETokenFactory::reset()
{
    for (int i = 0; i < m_count; ++i)
        m_blocks[i / BlockSize][i % BlockSize] = ZrEToken();
    m_count = 0;
    // A long text's blocks go again; an ordinary equation's stay.
    if (m_blocks.size() > KeptBlocks)
        m_blocks.resize(KeptBlocks);
}
