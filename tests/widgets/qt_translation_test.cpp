// What Qt draws itself, the context menu of a text box above all, reads in
// Japanese whatever the user's locale: the registrations run this with LANG
// unset and with LANG=en_US.UTF-8.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/qt_translation.h"
#include "tests/widgets/drill_window_probe.h"

namespace {

// An item's words: without its access key "(&U)" or "&U" and its shortcut.
QString Words(const QAction& item)
{
    QString words = item.text().section(QLatin1Char('\t'), 0, 0);
    words.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    words.remove(QLatin1Char('&'));
    return words.trimmed();
}

bool HasJapanese(const QString& words)
{
    return std::any_of(words.begin(), words.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

} // namespace

class QtJapaneseWordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("LANG=%s", qgetenv("LANG").constData());
        QVERIFY(InstallQtJapaneseTranslation(*qApp, QtTranslationsDirectory()));
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
    }

    void cleanupTestCase()
    {
        probe_.reset();
        window_.reset();
    }

    void contextMenuReadsJapanese_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("question box") << "Text1";
        QTest::newRow("choice box of slot 1") << "Text3";
        QTest::newRow("choice box of slot 10") << "Text12";
    }
    void contextMenuReadsJapanese()
    {
        QFETCH(QString, box);
        auto& line = probe_->Find<QLineEdit>(box.toLatin1());
        line.selectAll(); // every item that can be enabled is
        // The menu a right click opens: QLineEdit::contextMenuEvent shows this one.
        const std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
        int items = 0;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            ++items;
            qInfo("%s", qPrintable(item->text()));
            QVERIFY2(HasJapanese(Words(*item)), qPrintable(box + ": " + item->text()));
        }
        // Undo, Redo, Cut, Copy, Paste, Delete, Select All.
        QCOMPARE(items, 7);
    }

    // Without the file, the program goes on in Qt's own words and says so
    // once on its log.
    void missingTranslationIsSaidOnceOnTheLog()
    {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QRegularExpression said(QStringLiteral("qtbase_ja\\.qm is not in .*qt6-translations-l10n"));
        QTest::ignoreMessage(QtWarningMsg, said);
        QTest::failOnWarning(said); // a second time fails
        QVERIFY(!InstallQtJapaneseTranslation(*qApp, empty.path()));
    }

private:
    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
};

QTEST_MAIN(QtJapaneseWordsTest)
#include "qt_japanese_words_test.moc"
