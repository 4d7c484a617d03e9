#pragma once

#include <QByteArray>

namespace dv {

// Takes the lines of a native-format stream held in memory. Every length is checked against what is left
// of the data; a line that cannot be taken raises EDocViewError "Invalid DVF format". A line ended by
// byte 0 (U+0000 in UTF-16 lines) is refused at once: nothing ever steps over that byte, so such a stream
// could only end in an invalid header after taking empty lines.
class TDVFLineSource
{
public:
    // How the next line is taken and what follows it (the line modes of the format).
    enum Mode {
        // Bytes up to CR, LF or byte 0; then a CR and an LF are skipped when present.
        Text = 0,
        // Set while a line is processed: CR LF must follow; the next line is a binary block.
        BeforeBinary = 1,
        // A 32-bit little-endian count and that many bytes.
        Binary = 2,
        // Set while a line is processed: CR LF must follow; UTF-16 lines follow.
        BeforeUnicode = 3,
        // UTF-16 units up to U+2029, U+0000 or the end; a U+2029 is skipped.
        Unicode = 4,
        // Set while a line is processed: a U+2029 is skipped when present; text lines follow.
        AfterUnicode = 5
    };

    explicit TDVFLineSource(QByteArray data) : FData(std::move(data)) {}

    bool AtEnd() const { return FPosition >= FData.size(); }
    qsizetype Left() const { return FData.size() - FPosition; }
    QByteArray TakeLine();
    // The action after a processed line, for the mode now in effect.
    void FinishLine();

    Mode LineMode = Text;

private:
    bool At(qsizetype offset, char c) const
    {
        return FPosition + offset < FData.size() && FData[FPosition + offset] == c;
    }
    bool AtParagraphSeparator() const { return At(0, '\x29') && At(1, '\x20'); }
    void SkipCrLf(bool required);

    QByteArray FData;
    qsizetype FPosition = 0;
};

} // namespace dv
