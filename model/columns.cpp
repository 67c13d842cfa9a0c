#include "model/columns.h"

#include "model/table.h"

namespace {

struct ColumnNames {
    const char16_t *word;
    const char16_t *shortWord;
};

// Index by grid column; 0 is the team's name, which has none.
constexpr ColumnNames kNames[kColumns + 1] = {
    {u"", u""},
    {u"игры", u"игры"},
    {u"победы", u"победы"},
    {u"ничьи", u"ничьи"},
    {u"поражения", u"поражения"},
    {u"забитые мячи", u"забито"},
    {u"пропущеные мячи", u"пропущено"},
    {u"очки", u"очки"},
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
