#include "ZrETokenFactory.h"

#include "ZrEToken.h"

ZrETokenFactory::ZrETokenFactory()
{
    // Room for an ordinary equation without reallocation.
    m_tokens.reserve(100);
}

ZrETokenFactory::~ZrETokenFactory()
{
    reset();
}

ZrEToken *ZrETokenFactory::create(int kind)
{
    m_tokens.push_back(std::make_unique<ZrEToken>());
    ZrEToken *token = m_tokens.back().get();
    token->set(kind, QString(), QString(), 0);
    return token;
}

void ZrETokenFactory::reset()
{
    m_tokens.clear();
}
