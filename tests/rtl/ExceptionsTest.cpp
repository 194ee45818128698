/*
 * Checks three behaviours of the exception support. ErrorBoxText appends a full stop only when a
 * message's last character sorts after '.', code 0x2E. Abort throws an EAbort with an empty
 * message. A caught exception keeps the class name of the type thrown, and what() gives its
 * message as UTF-8.
 */
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(ErrorBoxText, AddsFullStopOnlyAfterCharactersSortingAfterIt) {
    struct Case {
        const char16_t *message;
        const char16_t *shown;
    };
    // A trailing blank (0x20) or '-' (0x2D) gets no stop, while '/' (0x2F) and 'é' do. An empty
    // message stays empty.
    const Case cases[] = {
        {u"abc", u"abc."},
        {u"abc.", u"abc."},
        {u"abc!", u"abc!"}, // '!' is 0x21, before '.'
        {u"x)", u"x)"},     // 0x29
        {u"a,", u"a,"},     // 0x2C
        {u"a-", u"a-"},     // 0x2D
        {u"a/", u"a/."},    // 0x2F
        {u"9", u"9."},
        {u"'x' is not a valid integer value", u"'x' is not a valid integer value."},
        {u"ends in blank ", u"ends in blank "},
        {u"perché", u"perché."},
        {u"", u""},
    };
    for (const Case &c : cases) {
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(ErrorBoxText(message), QString::fromUtf16(c.shown)) << message.toStdString();
    }
}

TEST(Abort, ThrowsSilentAbortWithoutMessage) {
    try {
        Abort();
        FAIL() << "Abort returned";
    } catch (const Exception &e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EAbort"));
        EXPECT_TRUE(e.Message.isEmpty());
        EXPECT_NE(dynamic_cast<const EAbort *>(&e), nullptr);
    }
}

TEST(Exception, ReportsMostDerivedClassNameAndUtf8Message) {
    try {
        throw EDBEngineError(QStringLiteral("Chiave già presente"));
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EDBEngineError"));
        EXPECT_STREQ(e.what(), "Chiave già presente");
    }
}
