#pragma once
// The tokens of one script line, handed out one by one while every open group is active.

#include <cstddef>
#include <memory>
#include <vector>

#include "imageeditor/script/PPEBase.h"
#include "imageeditor/script/TokenPhrase.h"

class PPETokenList : public PPEBase {
public:
    using PPEBase::PPEBase;

    void Append(std::unique_ptr<TokenPhrase> token) { tokens_.push_back(std::move(token)); }
    bool IsEmpty() const { return tokens_.empty(); }
    std::size_t GetCount() const { return tokens_.size(); }
    const TokenPhrase& GetToken(std::size_t index) const { return *tokens_[index]; }

    const ParseLexeme* Execute(ConditionStack& conditions, ConditionContext& context) override;
    void Reset() override { cursor_ = 0; }

private:
    std::vector<std::unique_ptr<TokenPhrase>> tokens_;
    std::size_t cursor_ = 0;
};
