#pragma once

#include "richtext/model/rtf/rtf_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

// A reader whose events write a line each into Log: "text@position" for a run (8-bit runs with bytes
// outside printable ASCII as <hex>, Unicode runs prefixed with "u:"), "table:<kind>", "page", "end", "marker".
// Describe, when set, adds what it returns for the group state to each text line.
class TRTFRecorder
{
public:
    explicit TRTFRecorder(bool unicode = false)
    {
        Reader.OnNewText = [this](TDVRTFReader *, const QByteArray &text, TDVRTFPosition position) {
            QString shown;
            for (const char byte : text) {
                const auto value = static_cast<uint8_t>(byte);
                shown += value >= 0x20 && value < 0x7F ? QString(QChar(value))
                                                       : QString("<%1>").arg(value, 2, 16, QChar('0'));
            }
            Add(shown, position);
        };
        if (unicode)
            Reader.OnNewUnicodeText = [this](TDVRTFReader *, const QString &text, TDVRTFPosition position) {
                Add("u:" + text, position);
            };
        Reader.OnTable = [this](TDVRTFReader *, TDVRTFTableEventKind kind) { Log << QString("table:%1").arg(kind); };
        Reader.OnRequiredPageBreak = [this](TDVRTFReader *) { Log << "page"; };
        Reader.OnEndParsing = [this](TDVRTFReader *) { Log << "end"; };
    }

    uint8_t Read(const QByteArray &rtf)
    {
        QByteArray data = rtf;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return Reader.ReadFromStream(buffer);
    }

    // The log without the end-of-parsing line.
    QStringList Runs() const
    {
        QStringList runs = Log;
        runs.removeAll("end");
        return runs;
    }

    TDVRTFReader Reader;
    QStringList Log;
    std::function<QString(const TDVRTFReaderState &)> Describe;

private:
    void Add(const QString &text, TDVRTFPosition position)
    {
        QString line = QString("%1@%2").arg(text).arg(position);
        if (Describe)
            line += " " + Describe(Reader.GroupState());
        Log << line;
    }
};

} // namespace dv
