// Qt's own words come from Qt's Japanese translation; the real program's
// context menus are read in Japanese over AT-SPI (tests/xvfb/qt_words_test.sh).
// Here: without the translation file the program goes on in Qt's own words
// and says so once on its log.

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt_translation.h"

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void missingTranslationIsSaidOnceOnTheLog()
    {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QRegularExpression said(QStringLiteral("qtbase_ja\\.qm is not in .*qt6-translations-l10n"));
        QTest::ignoreMessage(QtWarningMsg, said);
        QTest::failOnWarning(said); // a second time fails
        QVERIFY(!InstallQtJapaneseTranslation(*qApp, empty.path()));
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
