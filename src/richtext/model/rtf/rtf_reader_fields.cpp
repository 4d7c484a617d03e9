// Field instructions the reader carries out: a field that links a picture file (INCLUDEPICTURE, IMPORT)
// and a field that shows one character of a named font (SYMBOL). Other fields are read through their
// results. File names come from the document: only regular files are opened, and their size is bounded.
#include "richtext/model/rtf/rtf_reader.h"

#include "richtext/model/draw/picture_file.h"

#include <cctype>

namespace dv {

namespace {

// A number of a symbol field: decimal, or hexadecimal after "0x" or "$".
bool ParseFieldNumber(const QByteArray &text, int32_t &value)
{
    bool ok = false;
    if (text.startsWith("0x") || text.startsWith("0X"))
        value = text.mid(2).toInt(&ok, 16);
    else if (text.startsWith('$'))
        value = text.mid(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

uint8_t TDVRTFReader::EndFieldInstruction()
{
    const QByteArray instruction = FState->FieldCode.trimmed();
    if (OnNewPicture)
        IncludePictureField(instruction);
    return SymbolField(instruction);
}

std::unique_ptr<TGraphic> TDVRTFReader::ImportPicture(const QString &location, bool &invalid)
{
    std::unique_ptr<TGraphic> graphic;
    invalid = false;
    if (OnImportPicture)
        OnImportPicture(this, location, graphic, invalid);
    if (!graphic)
        graphic = LoadPictureFile(location, PNGGraphicClass);
    return graphic;
}

void TDVRTFReader::IncludePictureField(const QByteArray &instruction)
{
    const QByteArray text = instruction.startsWith('\\') ? instruction.mid(1) : instruction;
    if (!text.left(14).toUpper().startsWith("INCLUDEPICTURE") && text.left(6).toUpper() != "IMPORT")
        return;
    try {
        int position = 0;
        QByteArray argument = ExtractFieldArgument(text, position);
        argument.replace("\\\\", "\\");
        QString fileName = ConvertAnsiToWide(argument, CurrentCodePage);
        const bool baseEndsInSeparator = PictureBasePath.endsWith(u'/') || PictureBasePath.endsWith(u'\\');
        if (baseEndsInSeparator && (fileName.startsWith(u'/') || fileName.startsWith(u'\\')))
            fileName.remove(0, 1);
        if (!fileName.contains(u':'))
            fileName.prepend(PictureBasePath);

        bool invalid = false;
        std::unique_ptr<TGraphic> graphic = ImportPicture(fileName, invalid);
        if (!graphic || invalid) {
            const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(fileName.toUtf8()));
            if (decoded != fileName) {
                bool decodedInvalid = false;
                if (std::unique_ptr<TGraphic> other = ImportPicture(decoded, decodedInvalid)) {
                    graphic = std::move(other);
                    invalid = decodedInvalid;
                }
            }
        }
        if (!graphic)
            return;
        if (invalid) {
            FState->FieldPicture = std::move(graphic);
            return;
        }
        OfferPicture(graphic, fileName);
        FState->FieldPictureIncluded = true;
    } catch (...) {
        // A linked picture that cannot be had is left out; the field result stands in for it.
    }
}

uint8_t TDVRTFReader::SymbolField(const QByteArray &instruction)
{
    if (!instruction.toUpper().startsWith("SYMBOL"))
        return rtf_ec_OK;
    const QByteArray text = instruction.mid(7);
    const qsizetype fontAt = text.indexOf("\\f \"");
    const qsizetype sizeAt = text.indexOf("\\s ");
    if (fontAt < 0 || sizeAt < 0)
        return rtf_ec_OK;
    const qsizetype nameStart = fontAt + 4;
    const qsizetype nameEnd = text.indexOf('"', nameStart);
    if (nameEnd < 0)
        return rtf_ec_OK;
    const qsizetype sizeStart = sizeAt + 3;
    qsizetype sizeEnd = text.indexOf(' ', sizeStart);
    if (sizeEnd < 0)
        sizeEnd = text.size();
    qsizetype codeEnd = text.indexOf(' ');
    if (codeEnd < 0)
        codeEnd = text.size();
    int32_t code = 0;
    int32_t size = 0;
    if (!ParseFieldNumber(text.left(codeEnd), code) ||
        !ParseFieldNumber(text.mid(sizeStart, sizeEnd - sizeStart), size)) {
        // A symbol whose code or size is no number is damaged: the field shows its result instead.
        ++FSkippedParts;
        return rtf_ec_OK;
    }
    // Symbol fonts are also addressed through the private-use range, one code per byte.
    if (code >= 0xF000 && code <= 0xF0FF)
        code -= 0xF000;
    if (code < 0 || code > 0xFF)
        return rtf_ec_OK;

    TDVRTFCharProperties &props = FState->CharProps;
    const int32_t savedSize = props.Size;
    const QByteArray savedFontName = props.SymbolFontName;
    props.Size = size;
    props.SymbolFontName = text.mid(nameStart, nameEnd - nameStart);
    uint8_t result = AddMainChar(static_cast<uint8_t>(code));
    if (result == rtf_ec_OK)
        result = DeliverPending(true);
    props.Size = savedSize;
    props.SymbolFontName = savedFontName;
    return result;
}

uint8_t TDVRTFReader::EquationFieldText(const QByteArray &instruction)
{
    const QByteArray text = instruction.startsWith('\\') ? instruction.mid(1) : instruction;
    if (!FFieldShowsNothing || text.size() < 3 || text.left(3).toUpper() != "EQ ")
        return rtf_ec_OK;
    // The characters of the arguments, without the switches (\o, \s, \up 9 ...) and the parentheses and
    // commas that part the arguments: the combined characters EQ \o(\s\up 9(AB),\s\do 3(CD)) show "ABCD".
    QByteArray shown;
    for (qsizetype i = 3; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\\') {
            qsizetype end = i + 1;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            qsizetype number = end;
            while (number < text.size() && text[number] == ' ')
                ++number;
            if (number < text.size() && std::isdigit(static_cast<unsigned char>(text[number]))) {
                while (number < text.size() && std::isdigit(static_cast<unsigned char>(text[number])))
                    ++number;
                end = number;
            }
            // A backslash that escapes a character (\, \( \)) shows that character.
            if (end == i + 1 && end < text.size())
                shown += text[end++];
            i = end - 1;
        } else if (ch != '(' && ch != ')' && ch != ',') {
            shown += ch;
        }
    }
    return AddMainText(shown.trimmed());
}

uint8_t TDVRTFReader::EndField()
{
    uint8_t result = EquationFieldText(FState->FieldCode.trimmed());
    if (result == rtf_ec_OK && OnNewPicture && FState->FieldPicture)
        result = OfferPicture(FState->FieldPicture, QString());
    FState->FieldCode.clear();
    FState->FieldPictureIncluded = false;
    FState->FieldPicture.reset();
    return result;
}

} // namespace dv
