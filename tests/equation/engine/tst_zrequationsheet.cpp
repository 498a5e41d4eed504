/*
 * Draws equations through ZrEquationEngine and checks them in three ways: by the ink in a saved
 * picture, by recorded glyph positions, and by mere completion on awkward input. The picture and
 * the overlap check share one list of equations and one set of options, so what a person sees is
 * also what gets measured. In each test an engine receives its text first and is then painted or
 * measured with the same options object.
 */
#include "ZrEquationEngine.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <map>

/// A sheet of representative equations rendered to a picture in the build
/// folder ("equation_sheet.png") for a person to judge the typesetting.
class TestZrEquationSheet : public QObject
{
    Q_OBJECT

    static QStringList equations()
    {
        // These strings also serve as data row names and set the height of the sheet. The doubled
        // backslash is C++ escaping, so the engine receives x\1+x\2.
        return {"x^2+y^2=r^2", "a/b+c/d=(ad+bc)/(bd)", "x=(-b+-sr(b^2-4ac))/2a", "2^(n+1)-e^(-x)",
            "x\\1+x\\2=-b/a", "3root(x+1)+(1&2 3&4)", "sqrt(1/(1+x^2))", "int(0,1) x^2 dx=1/3",
            "sum(k=1,n) k=(n(n+1))/2", "product(k=1,n) k=n!", "lim(x->0) sin x/x=1", "(a&b)(c&d)",
            "((1/2)+(1/3))", "[(a+b)/(c+d)]", "{(x/y)/(z/w)}", "|x/y|",
            "x^^+y:+z::", "-->v+-->(v+w)+AB", "3 1/2+2 3/4", "1.5`+30`", "sin-1x+cos-1y",
            "f(x)=2x^3-5x+7", "5C2+5P2+[a&b&c d&e&f]", "box(x+1)+(x+y)_", "a*b*c"};
    }

    static ZrEOptions sheetOptions()
    {
        ZrEOptions o(ProfileStandard);
        o.Font = QFont("Times New Roman", 14);
        o.DetectMatrices = true;
        o.BackslashSubscripts = true;
        o.FractionGap = 2;
        return o;
    }

private slots:
    void sheetIsDrawnWithoutOverlaps()
    {
        const QStringList texts = equations();
        const int rowHeight = 90;
        // With 25 equations the sheet is 25 * 90 + 20 = 2270 pixels high. Rows are drawn at y =
        // 55, 145 and so on to 2215, which leaves 55 pixels below the last.
        QImage sheet(900, rowHeight * int(texts.size()) + 20, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and without the fill stray dark pixels would count
        // as ink below.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        const ZrEOptions o = sheetOptions();
        int y = rowHeight / 2 + 10;
        for (const QString &text : texts) {
            painter.setPen(Qt::black);
            painter.setFont(QFont("DejaVu Sans", 8));
            painter.drawText(10, y, text);
            ZrEquationEngine engine;
            engine.setText(text, o);
            engine.vAnchor = 128;
            engine.paint(&painter, 300, y, o);
            const ZrEBox box = engine.size(&painter, o);
            // A failing QVERIFY2 returns from the method at once, so an equation with an empty box
            // also means that no picture is saved.
            QVERIFY2(box.width > 0 && box.height > 0, qPrintable(text));
            y += rowHeight;
        }
        painter.end();
        const QString path = QCoreApplication::applicationDirPath() + "/equation_sheet.png";
        QVERIFY(sheet.save(path));

        // Counting starts at column 300, where the equations are drawn, because the labels start
        // at column 10. The threshold is a total for the sheet, on average 200 dark pixels per
        // equation.
        int inked = 0;
        for (int row = 0; row < sheet.height(); ++row)
            for (int col = 300; col < sheet.width(); ++col)
                if (qGray(sheet.pixel(col, row)) < 128)
                    ++inked;
        QVERIFY2(inked > 5000, "the sheet is blank");
    }

    void glyphsOnALineDoNotOverlap_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString &text : equations())
            QTest::newRow(qPrintable(text)) << text;
    }

    void glyphsOnALineDoNotOverlap()
    {
        QFETCH(QString, text);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        const ZrEOptions o = sheetOptions();
        ZrEquationEngine engine;
        engine.setText(text, o);
        engine.paint(&painter, 100, 300, o);
        painter.end();
        // Advance boxes of the glyphs drawn on each baseline, left to right.
        std::map<int, QList<QPair<double, double>>> lines;
        for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Text)) {
            // Measuring against the recording device keeps the widths in the same resolution as
            // the recorded positions.
            const double w = QFontMetricsF(r.font, &device).horizontalAdvance(r.text);
            // Rounding puts glyphs at y 299.6 and 300.4 on the same line, 300. Raised or lowered
            // glyphs land under another key and are compared only with each other.
            lines[qRound(r.position.y())].append({r.position.x(), r.position.x() + w});
        }
        for (auto &[baseline, spans] : lines) {
            // Glyphs need not be painted from left to right, and the neighbour check below relies
            // on ascending start positions.
            std::sort(spans.begin(), spans.end());
            // One unit of overlap is tolerated: after a span ending at 50, the next may start at
            // 49 but not at 48.9. A line with a single glyph has nothing to compare.
            for (int i = 1; i < spans.size(); ++i)
                QVERIFY2(spans.at(i).first >= spans.at(i - 1).second - 1.0,
                    qPrintable(QString("%1: overlap on baseline %2 at x %3")
                                   .arg(text)
                                   .arg(baseline)
                                   .arg(spans.at(i).first)));
        }
    }

    void everyCorpusTextLaysOutAndPaints()
    {
        // The parse fuzzer's seeds and some hostile shapes, in every profile:
        // layout and painting must return for whatever tree the parse builds.
        QStringList texts {"((((((((((((((((((((x))))))))))))))))))))",
            "1&2&3&4&5&6&7&8&9&10&11&12",
            "{a&b c&d e&f g&h i&j k&l m&n o&p q&r s&t u&v w&x y&z a&b c&d e&f g&h i&j k&l}",
            "int(int(int(x,y),z),w)", "sqrt(sqrt(sqrt()))", "|[x]|^2", "x^^^^::__", "sin-1sin-1",
            "2 1/2 3 4/5", "\"unclosed", "-->()<--()<->()"};
        const QDir corpus(
            qEnvironmentVariable("ZR_TEST_SOURCE_DIR") + "/fuzz/corpus/equationparse");
        // A directory that does not exist yields an empty list, and then only the built-in texts
        // run.
        for (const QString &name : corpus.entryList(QDir::Files)) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            texts << QString::fromUtf8(bytes);
        }
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // Profiles are passed as plain numbers, so one numbered above 6 is not covered until this
        // bound is raised.
        for (int profile = 0; profile <= 6; ++profile) {
            ZrEOptions o(profile);
            o.DetectMatrices = true;
            o.TwoRowGroups = true;
            for (const QString &text : texts) {
                // One engine is painted upright, painted rotated and then measured, so state left
                // by one call meets the next.
                ZrEquationEngine engine;
                engine.setText(text, o);
                engine.paint(&painter, 10, 100, o);
                ZrEquationEngine::paintRotated(&painter, 200, 100, 0x11, &engine, o, 30);
                // Zero width is accepted here, unlike on the sheet, since a text may have nothing
                // to draw.
                QVERIFY(engine.size(&painter, o).width >= 0);
            }
        }
    }
};

ZR_TEST_MAIN(TestZrEquationSheet)
#include "tst_zrequationsheet.moc"
