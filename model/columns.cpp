#include "model/columns.h"

#include "model/table.h"

namespace {

struct ColumnNames {
    const char16_t *word;
    const char16_t *shortWord;
    const char16_t *letter;
};

// Index by grid column; 0 is the team's name, which has none.
constexpr ColumnNames kNames[kColumns + 1] = {
    {u"", u"", u""},
    {u"игры", u"игры", u"И"},
    {u"победы", u"победы", u"В"},
    {u"ничьи", u"ничьи", u"Н"},
    {u"поражения", u"поражения", u"П"},
    {u"забитые мячи", u"забито", u"М"},
    {u"пропущеные мячи", u"пропущено", u"М"},
    {u"очки", u"очки", u"О"},
};

const ColumnNames &names(int column)
{
    return kNames[column >= Games && column <= Points ? column : 0];
}

} // namespace

QString columnWord(int column)
{
    return QString::fromUtf16(names(column).word);
}

QString columnShortWord(int column)
{
    return QString::fromUtf16(names(column).shortWord);
}

QString columnLetter(int column)
{
    return QString::fromUtf16(names(column).letter);
}
