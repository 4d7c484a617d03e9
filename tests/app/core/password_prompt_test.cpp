/*
 * Covers the way from typed text to a password decision: conversion to single bytes, then the
 * check against a stored scrambled password through a prompt callback that stands for the dialog.
 */
#include "app/core/password_prompt.h"

#include "app/core/file_password.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace bv;

namespace {

TEST(PasswordPrompt, TypedTextBecomesWindows1252)
{
    // The euro sign becomes 0x80. The literal is split before the 5, which would otherwise be read
    // as part of the hex escape.
    EXPECT_EQ(PasswordFromTypedText(QStringLiteral("caf\u00E9 \u20AC5")), QByteArray("caf\xE9 \x80"
                                                                                     "5"));
    // Characters that Windows-1252 lacks become question marks, one for each.
    EXPECT_EQ(PasswordFromTypedText(QStringLiteral("\u0100\u4E2D")), QByteArray("??"));
}

TEST(PasswordPrompt, ChecksTheTypedPasswordAgainstTheStoredOne)
{
    const QByteArray stored = ScrambleText("Secret");
    const QByteArray longPassword(200, 'p');
    const struct
    {
        QByteArray stored;
        std::optional<QByteArray> typed;
        TFilePasswordCheck expected;
        bool asked;
    } cases[] = {
        {{}, "anything", TFilePasswordCheck::NoPassword, false},
        {stored, "Secret", TFilePasswordCheck::Accepted, true},
        {stored, "secret", TFilePasswordCheck::Wrong, true},
        {stored, "Secret ", TFilePasswordCheck::Wrong, true},
        {stored, std::nullopt, TFilePasswordCheck::Cancelled, true},
        // The field keeps the first 127 bytes of a longer password; those are what count.
        {ScrambleText(longPassword.left(127)), longPassword, TFilePasswordCheck::Accepted, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancel)").toStdString());
        QStringList captions;
        // Records its caption so the test can tell whether it was asked at all; returning no value
        // means the user cancelled.
        const TPasswordPrompt prompt = [&](const QString &caption) {
            captions << caption;
            return c.typed;
        };
        EXPECT_EQ(CheckFilePassword(c.stored, prompt), c.expected);
        // A file without a password must not bring up the prompt.
        EXPECT_EQ(captions, c.asked ? QStringList{"Brimvane - Enter File Password"} : QStringList{});
    }
    // An empty callback counts as a cancelled prompt and is not called.
    EXPECT_EQ(CheckFilePassword(stored, {}), TFilePasswordCheck::Cancelled);
}

} // namespace
