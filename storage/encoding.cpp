#include "storage/encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr char kCodePage[] = "windows-1251";
}

std::optional<QString> characterOutsideCodePage(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QStringEncoder single(kCodePage);
        const QByteArray encoded = single.encode(character);
        if (single.hasError() || encoded.size() != 1)
            return character;
        i += length - 1;
    }
    return std::nullopt;
}

Outcome<QByteArray> encodeWindows1251(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && bytes.size() == text.size())
        return Outcome<QByteArray>::success(bytes);
    if (const std::optional<QString> character = characterOutsideCodePage(text)) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Символ «%1» в тексте «%2» нельзя записать в файл: "
                           "файлы программы хранят только символы кодировки Windows-1251.")
                .arg(*character, text));
    }
    return Outcome<QByteArray>::refusal(
        QStringLiteral("Текст «%1» нельзя записать в кодировке Windows-1251.").arg(text));
}

Outcome<QByteArray> encodeLines(const QStringList &lines)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && bytes.size() == text.size())
        return Outcome<QByteArray>::success(bytes);
    for (const QString &line : lines) {
        const Outcome<QByteArray> single = encodeWindows1251(line);
        if (!single.ok())
            return single;
    }
    return Outcome<QByteArray>::refusal(
        QStringLiteral("Текст нельзя записать в кодировке Windows-1251."));
}

QString decodeWindows1251(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QString decodeUtf8OrWindows1251(const QByteArray &bytes, QString *encoding)
{
    const auto named = [encoding](const char *name) {
        if (encoding)
            *encoding = QString::fromLatin1(name);
    };
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        named("UTF-8");
        return QString::fromUtf8(bytes.mid(bom.size()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        named("UTF-8");
        return text;
    }
    named("Windows-1251");
    return decodeWindows1251(bytes);
}

bool isNoText(const QByteArray &bytes)
{
    // Text in UTF-16 has zero bytes too, and says so at its start.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return bytes.left(8000).contains('\0');
}
