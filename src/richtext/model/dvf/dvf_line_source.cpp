/*
 * Cuts an in-memory stream into lines under the current LineMode. TakeLine returns a line's
 * content and stops before its terminator; FinishLine then skips the terminator and moves to the
 * next mode. The caller processes the line between the two calls and may set LineMode there, so
 * the order is take, process, finish. Binary lasts for one block, while Unicode stays until the
 * caller sets AfterUnicode.
 */
#include "richtext/model/dvf/dvf_line_source.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/dvf/dvf_format.h"

#include <QtEndian>

namespace dv {

QByteArray TDVFLineSource::TakeLine()
{
    const qsizetype start = FPosition;
    switch (LineMode) {
    case Binary: {
        if (Left() < 4)
            RaiseInvalidDVF();
        const quint32 count = qFromLittleEndian<quint32>(FData.constData() + FPosition);
        // Compared as unsigned 64-bit values, so a huge count cannot wrap. A count of 3 moves the
        // position by 7.
        if (count > static_cast<quint64>(Left() - 4))
            RaiseInvalidDVF();
        FPosition += 4 + static_cast<qsizetype>(count);
        return FData.mid(start + 4, static_cast<qsizetype>(count));
    }
    case Unicode:
        while (FPosition + 1 < FData.size() && !AtParagraphSeparator() && !(At(0, '\0') && At(1, '\0')))
            FPosition += 2;
        // At the end of the data a leftover odd byte joins the line; DVFParser::ReadTextLine
        // rejects such odd lengths.
        if (FPosition + 1 >= FData.size())
            FPosition = FData.size();
        else if (!AtParagraphSeparator())
            RaiseInvalidDVF();
        return FData.mid(start, FPosition - start);
    default:
        while (FPosition < FData.size() && !At(0, '\r') && !At(0, '\n') && !At(0, '\0'))
            ++FPosition;
        if (At(0, '\0'))
            RaiseInvalidDVF();
        return FData.mid(start, FPosition - start);
    }
}

void TDVFLineSource::SkipCrLf(bool required)
{
    const bool cr = At(0, '\r');
    if (cr)
        ++FPosition;
    const bool lf = At(0, '\n');
    if (lf)
        ++FPosition;
    if (required && !(cr && lf))
        RaiseInvalidDVF();
}

void TDVFLineSource::FinishLine()
{
    switch (LineMode) {
    case Text:
        SkipCrLf(false);
        break;
    case BeforeBinary:
        SkipCrLf(true);
        LineMode = Binary;
        break;
    case Binary:
        LineMode = Text;
        break;
    case BeforeUnicode:
        SkipCrLf(true);
        LineMode = Unicode;
        break;
    case Unicode:
        if (AtParagraphSeparator())
            FPosition += 2;
        break;
    case AfterUnicode:
        if (AtParagraphSeparator())
            FPosition += 2;
        LineMode = Text;
        break;
    }
}

} // namespace dv
