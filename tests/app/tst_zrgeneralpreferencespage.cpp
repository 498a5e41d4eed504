/*
 * Checks the preferences form for bitmap resolutions against a document and the stored settings.
 * Values travel a full circle: a number written to the settings is loaded by the document, shown
 * by updateWidgets, changed in the combo box, taken back by update and written by saveSettings.
 * The order matters, since update changes the document alone and the settings follow only when it
 * saves.
 */
#include "ZrGeneralPreferencesPage.h"

#include "ZrGraphicCollection.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QTest>

class tst_ZrGeneralPreferencesPage : public QObject
{
    Q_OBJECT

    static QComboBox *combo(ZrGeneralPreferencesPage &page, const QString &name)
    {
        return page.findChild<QComboBox *>(name);
    }
    // Names other than the first two read oleResolution, so a misspelt name in a test row would be
    // compared with the wrong value instead of failing here.
    static int field(const ZrGraphicCollection &document, const QString &name)
    {
        if (name == QLatin1String("copyResolution"))
            return document.copyResolution();
        if (name == QLatin1String("exportResolution"))
            return document.exportResolution();
        return document.oleResolution();
    }

private slots:
    // Rows share the BaseDoc keys, so a value saved by one row would otherwise be loaded by the
    // next.
    void init() { ZrTestApp::clearSettings(); }

    void form()
    {
        // The page is built without a document, which is enough for the fixed labels and lists.
        ZrGeneralPreferencesPage page(nullptr);
        QCOMPARE(page.windowTitle(), QStringLiteral("Bitmap Resolutions"));
        const QStringList texts {"72 (Web Images)", "96", "150", "220 (PowerPoint)",
            "300 (Default)", "450", "600 (High Resolution)", "720"};
        // Runs parallel to texts: entry 3 pairs "220 (PowerPoint)" with 220. The number travels as
        // item data, so the label can carry extra words.
        const QList<int> dpis {72, 96, 150, 220, 300, 450, 600, 720};
        for (const char *name : {"copyResolution", "exportResolution", "oleResolution"}) {
            QComboBox *box = combo(page, QLatin1String(name));
            QVERIFY(box);
            QStringList shown;
            QList<int> data;
            for (int index = 0; index < box->count(); ++index) {
                shown << box->itemText(index);
                data << box->itemData(index).toInt();
            }
            QCOMPARE(shown, texts);
            QCOMPARE(data, dpis);
        }
        QStringList labels;
        for (const char *name : {"label", "label_2", "label_3"})
            labels << page.findChild<QLabel *>(QLatin1String(name))->text();
        QCOMPARE(labels, QStringList({"Clipboard Images", "Save As BMP/PNG", "Inserted Object"}));
        QCOMPARE(page.transparentPNG->objectName(), QStringLiteral("transparentPNG"));
        QCOMPARE(page.transparentPNG->text(), QStringLiteral("Transparent PNG"));
        // Without options nothing is shown or taken.
        page.copyResolution->setCurrentIndex(-1);
        page.update();
        QCOMPARE(page.copyResolution->currentIndex(), -1);
    }

    void resolutions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("taken");
        QTest::newRow("600 shown, 96 chosen") << "copyResolution" << 600 << "600 (High Resolution)"
                                              << "96" << 96;
        QTest::newRow("default") << "exportResolution" << 300 << "300 (Default)"
                                 << "720" << 720;
        // 200 is not in the list, so the box has no current item and empty text; update must then
        // leave the document's 200 alone.
        QTest::newRow("not listed, nothing chosen")
            << "oleResolution" << 200 << QString() << QString() << 200;
        QTest::newRow("not listed, 450 chosen")
            << "copyResolution" << 200 << QString() << "450" << 450;
    }
    void resolutions()
    {
        QFETCH(QString, name);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(int, taken);
        // Must be stored before loadSettings, which is what brings it into the document.
        QSettings().setValue("BaseDoc/" + name, stored);
        ZrGraphicCollection document;
        document.loadSettings();
        QCOMPARE(field(document, name), stored);
        ZrGeneralPreferencesPage page(&document);
        page.updateWidgets();
        QComboBox *box = combo(page, name);
        QCOMPARE(box->currentText(), shown);
        // An empty text alone could come from a blank item; the index proves that nothing is
        // selected.
        QCOMPARE(box->currentIndex() < 0, shown.isEmpty());
        if (!chosen.isEmpty())
            box->setCurrentIndex(box->findText(chosen));
        page.update();
        QCOMPARE(field(document, name), taken);
        document.saveSettings();
        QCOMPARE(QSettings().value("BaseDoc/" + name).toInt(), taken);
    }

    void transparentPng()
    {
        ZrGraphicCollection document;
        ZrGeneralPreferencesPage page(&document);
        page.updateWidgets();
        // No settings are loaded here, so the tick comes from a new document's own default.
        QVERIFY(page.transparentPNG->isChecked());
        page.transparentPNG->setChecked(false);
        page.update();
        QVERIFY(!document.transparentPNG());
        document.saveSettings();
        QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/transparentPNG")).toBool(), false);
        // A missing key also reads as false through toBool, so the key's presence is checked
        // separately.
        QVERIFY(QSettings().contains(QStringLiteral("BaseDoc/transparentPNG")));
    }
};

ZR_TEST_MAIN(tst_ZrGeneralPreferencesPage)
#include "tst_zrgeneralpreferencespage.moc"
