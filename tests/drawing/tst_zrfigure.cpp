/*
 * Pins down what a figure does before any concrete kind adds to it, and how its state survives
 * copying, undo and storage. Small subclasses override the text hooks to make substitution and
 * escaping visible, while a local factory creates registered test figures with two points and a
 * style. The kinds must be registered before the first create call, which happens once at the
 * start of the run. The measurement unit lives in the application settings, so tests that change
 * it put the default back at the end. The record tests write a figure to bytes, read it into
 * another one and then damage single counts in those bytes.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigure.h"
#include "ZrLength.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrUndoEdit.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
// A figure whose status text uses two variables, the first a prefix of the
// second.
class PrefixFigure : public ZrFigure
{
public:
    PrefixFigure() { labelVariables = QStringLiteral("$a,$ab"); }
    // The template also uses two unit variables that are not in labelVariables, so substitution
    // has to supply them itself.
    QString statusTemplate() override { return QStringLiteral("$a $ab $u $su"); }
    QString variableValue(const QString &name) override
    {
        if (name == QLatin1String("$a"))
            return QStringLiteral("X");
        if (name == QLatin1String("$ab"))
            return QStringLiteral("Y");
        // Names not handled here go to the base class, which answers the unit variables.
        return ZrFigure::variableValue(name);
    }
};

// Records what reaches setText.
class TextFigure : public ZrFigure
{
public:
    void setText(const QString &html, const QString &plain, ZrEquationMode mode, bool flag) override
    {
        // The arguments are flattened to strings so that one list comparison checks their values
        // and their order.
        received = QStringList {html, plain, QString::number(mode), QString::number(flag)};
    }
    QString variableValue(const QString &name) override
    {
        // The angle brackets make it visible whether a value was escaped on its way into an
        // annotation.
        return name == QLatin1String("$length") ? QStringLiteral("<5>")
                                                : ZrFigure::variableValue(name);
    }
    QStringList received;
};

// Creates a figure of type 1 and sets its two points. The cast relies on type 1 being registered
// as ZrTestFigure. Callers keep the registry alive while they use the pointer and do not delete
// the figure themselves. The shape is not recomputed here, so a test that needs it must do that
// first.
ZrTestFigure *twoPointFigure(GADFactory &registry, ZrVector a, ZrVector b)
{
    auto *figure = static_cast<ZrTestFigure *>(registry.create(1, 0));
    figure->points.editPoint(0)->position = a;
    figure->points.editPoint(1)->position = b;
    return figure;
}

// Stores a unit code, or removes the key when given an invalid QVariant, which restores the
// default. The reload is what makes ZrLength take up the changed setting.
void setMeasurementUnit(const QVariant &unit)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Measurement"));
    if (unit.isValid())
        settings.setValue(QStringLiteral("Length"), unit);
    else
        settings.remove(QStringLiteral("Length"));
    ZrLength::reloadMeasurementUnit();
}
} // namespace

/// The figure base: its start state, its base answers, style operations,
/// the measurement variables, copying, undo snapshots and the figure record.
class TestZrFigure : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests, since creating a figure by type code needs the registered
    // kinds.
    void initTestCase() { registerTestFigures(); }
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void startState()
    {
        const ZrFigure figure;
        // An id of -1 marks a figure that no factory has numbered; figures from a fresh factory
        // start at 0.
        QCOMPARE(figure.id, -1);
        QCOMPARE(figure.points.count(), 0);
        QVERIFY(figure.points.frame.isNull());
        QCOMPARE(figure.points.scale, 1.0);
        QCOMPARE(figure.familyName, QStringLiteral("Generic"));
        QCOMPARE(figure.kindName, QStringLiteral("Figure"));
        QCOMPARE(figure.snapLevelLimit, 3);
        QVERIFY(figure.attachable && figure.showControlPoints);
        QVERIFY(figure.labelVariables.isEmpty());
        QVERIFY(!figure.style && !figure.shape && !figure.factory);
        // The candidate vectors take room only when first filled.
        QCOMPARE(figure.characteristicPoints.capacity(), size_t(0));
        QCOMPARE(figure.relatedPoints.capacity(), size_t(0));
        QCOMPARE(figure.constructionPoints.capacity(), size_t(0));
        // Three elements are put in first, so the call has to both clear the vector and leave room
        // for at least ten.
        std::vector<GADAttractedPoint> candidates(3);
        ZrFigure::emptyCandidates(candidates);
        QVERIFY(candidates.empty() && candidates.capacity() >= 10);
    }

    void baseAnswers()
    {
        ZrFigure figure;
        figure.id = 4;
        // Points 0 and 1 are each other's opposite, and an index beyond them, such as 5, falls
        // back to 0.
        QCOMPARE(figure.oppositeControlPoint(0), 1);
        QCOMPARE(figure.oppositeControlPoint(1), 0);
        QCOMPARE(figure.oppositeControlPoint(5), 0);
        QCOMPARE(figure.findById(4), &figure);
        QVERIFY(!figure.findById(3));
        QVERIFY(figure.contains(&figure));
        QVERIFY(!figure.contains(nullptr));
        QCOMPARE(figure.partRect(0), QRect(0, 0, 0, 0));
        QVERIFY(figure.statusTemplate().isEmpty() && figure.labelTemplate().isEmpty());
        QVERIFY(figure.substituteTemplate().isEmpty());
        // With no creation steps of its own, the base reports completion at once.
        QVERIFY(figure.nextCreationStep());
        QVERIFY(figure.canTransform());
        QCOMPARE(figure.shapeCount(), 1);
        QCOMPARE(figure.snapShapeCount(), 1);
        QVERIFY(!figure.newGadShape());
        ZrFigure *hit = nullptr;
        // Without a shape the distance is the missing value, yet the hit pointer is still set to
        // the figure. Callers therefore have to judge a hit by the distance and not by the
        // pointer.
        QCOMPARE(figure.hitTestShape(ZrVector(1, 1), &hit), GADMath::missing);
        QCOMPARE(hit, &figure);
        figure.typeCode = 53;
        QVERIFY(figure.isClickRegion());
    }

    void propertiesBeep()
    {
        auto &fake = static_cast<ZrFakeInteraction &>(ZrInteraction::instance());
        // The fake interaction is shared between tests, so the beep is counted relative to the
        // number already there.
        const int beeps = fake.beeps;
        ZrFigure figure;
        QCOMPARE(figure.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
    }

    void shapeQuestionsGoToTheMainShape()
    {
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(0, 0), ZrVector(100, 0));
        // The points were moved after creation, so the figure is marked and recomputed to bring
        // its line up to date before the questions.
        figure->needsUpdate = true;
        figure->recompute();
        ZrFigure *hit = nullptr;
        // The line runs along y = 0 from x = 0 to 100, so (50, 30) is 30 away from it.
        QCOMPARE(figure->hitTestShape(ZrVector(50, 30), &hit), 30.0);
        QCOMPARE(hit, figure);
        ZrAttachmentTarget target;
        // The parameter is a fraction of the line's length: 0.25 of 100 gives x = 25.
        target.parameter = 0.25;
        QCOMPARE(figure->pointForTarget(target), ZrVector(25, 0));
        const std::unique_ptr<GADBase> copy = figure->newGadShape();
        QCOMPARE(copy->kind, qint32(GADBase::LineKind));
        figure->style->locked = true;
        QVERIFY(!figure->canTransform());
    }

    void setScaleRefreshesAndRecomputes()
    {
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(10, 20), ZrVector(30, 40));
        // Reading point 0 at the old scale first means that a value kept from then would show up
        // in the check below.
        figure->points.point(0);
        const int before = figure->recomputeCount;
        figure->setScale(2.0);
        // The page position (10, 20) divided by the scale 2 gives (5, 10).
        QCOMPARE(figure->points.point(0), QPointF(5, 10));
        // Point 1 has not been read since the scale changed, so it is setScale itself that
        // refreshes the points.
        QVERIFY(!figure->points.at(1)->dirty);
        QCOMPARE(figure->recomputeCount, before + 1);
        // The shape stays in page coordinates, so the scale does not alter the line's end.
        QCOMPARE(figure->line.p2, ZrVector(30, 40));
        // The qualified name calls the base version directly, even if the test figure overrides
        // it.
        QCOMPARE(figure->ZrFigure::pagePoint(1), ZrVector(30, 40));
    }

    void styleOperations()
    {
        GADFactory registry;
        ZrFigure *figure = registry.create(1, 0);
        ZrFigureStyle value;
        value.penColor = QColor(1, 2, 3);
        value.brushColor = QColor(4, 5, 6, 7);
        value.penStyle = int(Qt::DashDotLine);
        value.brushStyle = int(Qt::HorPattern);
        value.widthText = QStringLiteral("2.5pt");
        figure->setStyle(value);
        const ZrFigureStyle read = figure->getStyle();
        QCOMPARE(read.penColor, value.penColor);
        QCOMPARE(read.brushColor, value.brushColor);
        QCOMPARE(read.penStyle, value.penStyle);
        QCOMPARE(read.brushStyle, value.brushStyle);
        QCOMPARE(read.widthText, value.widthText);
        figure->setFillTransparency(200);
        // The brush colour keeps its red, green and blue parts; the value 200 replaces the alpha
        // of 7.
        QCOMPARE(figure->style->brush.color(), QColor(4, 5, 6, 200));

        // A bare figure has no style record and ignores them all.
        ZrFigure bare;
        bare.setStyle(value);
        bare.setFillTransparency(3);
        QVERIFY(!bare.getStyle().penColor.isValid());
        // With no style record there is no lock, so the figure can be transformed.
        QVERIFY(bare.canTransform());
    }

    void drawingPen()
    {
        GADFactory registry;
        ZrFigure *figure = registry.create(1, 0);
        figure->style->pen.pen.setColor(Qt::blue);
        figure->style->widthText = QStringLiteral("2pt");
        QCOMPARE(figure->drawingPen().widthPt, 2.0);
        // The call also fills the figure's own pen member, which is why the colour can be read
        // there.
        QCOMPARE(figure->pen.pen.color(), QColor(Qt::blue));
        // Render mode 3 overrides both the width and the colour of the style: 2pt blue becomes
        // 0.5pt snow.
        figure->setRenderMode(3);
        const ZrPen &pen = figure->drawingPen();
        QCOMPARE(pen.widthPt, 0.5);
        QCOMPARE(pen.pen.color(), QColor(QStringLiteral("snow")));
    }

    void drawingPenFollowsTheStyle()
    {
        GADFactory registry;
        ZrFigure *figure = registry.create(1, 0);
        figure->style->widthText = QStringLiteral("2pt");
        QCOMPARE(figure->drawingPen().widthPt, 2.0);
        // The style is edited directly, with no notice to the figure, so drawingPen has to pick up
        // the change on its next call.
        figure->style->widthText = QStringLiteral("1mm");
        figure->style->pen.pen.setColor(Qt::red);
        const ZrPen &pen = figure->drawingPen();
        // One millimetre comes to about 2.83 points. The expected value repeats the shortened
        // divisor because 72 / 25.4 would differ by slightly more than QCOMPARE's tolerance for
        // doubles.
        QCOMPARE(pen.widthPt, 100 / 35.2777777777);
        // The Qt pen takes its width in pixels at 96 per inch, so about 2.83 points become about
        // 3.78.
        QCOMPARE(pen.pen.widthF(), 100 / 35.2777777777 / 72 * 96);
        QCOMPARE(pen.pen.color(), QColor(Qt::red));
        figure->style->widthText = QStringLiteral("2pt");
        QCOMPARE(figure->drawingPen().widthPt, 2.0);
    }

    void unitSuffix_data()
    {
        QTest::addColumn<QVariant>("unit");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("text");
        // The superscript two and three are built from their code points, so the test does not
        // depend on the encoding of the source.
        const QString two(QChar(0x00B2));
        const QString three(QChar(0x00B3));
        // An invalid unit removes the setting, so this row tests the default and not a stored cm.
        QTest::newRow("default cm") << QVariant() << "$u"
                                    << "cm";
        QTest::newRow("cm square") << QVariant(2) << "$su"
                                   << "cm" + two;
        QTest::newRow("cm cube") << QVariant(2) << "$cu"
                                 << "cm" + three;
        // A name that is not a unit variable yields an empty text.
        QTest::newRow("cm other") << QVariant(2) << "$length"
                                  << "";
        QTest::newRow("mm") << QVariant(1) << "$u"
                            << "mm";
        QTest::newRow("pt square") << QVariant(3) << "$su"
                                   << "pt" + two;
        QTest::newRow("inch") << QVariant(4) << "$u"
                              << "\"";
        // A stored unit outside the four is read as cm.
        QTest::newRow("unknown unit") << QVariant(9) << "$u"
                                      << "cm";
        QTest::newRow("unknown unit square") << QVariant(9) << "$su"
                                             << "cm" + two;
        QTest::newRow("unknown unit cube") << QVariant(9) << "$cu"
                                           << "cm" + three;
    }

    void unitSuffix()
    {
        QFETCH(QVariant, unit);
        QFETCH(QString, variable);
        QFETCH(QString, text);
        setMeasurementUnit(unit);
        QCOMPARE(ZrFigure::unitSuffix(variable), text);
        ZrFigure figure;
        // The base figure answers unit variables with the same text as the static function.
        QCOMPARE(figure.variableValue(variable), text);
        setMeasurementUnit(QVariant());
    }

    void substituteTemplateInListOrder()
    {
        setMeasurementUnit(1);
        PrefixFigure figure;
        // "$a" is replaced first, so "$ab" is already "Xb" when its turn comes.
        QCOMPARE(figure.substituteTemplate(), QStringLiteral("X Xb mm mm") + QChar(0x00B2));
        setMeasurementUnit(QVariant());
    }

    void updateDataReachesSetText()
    {
        TextFigure figure;
        // Calling by name goes through the meta-object, so the method has to be invokable and the
        // argument type names have to match. A call that does not get through leaves the list
        // empty and fails the comparison below. The mode arrives as 2 and the flag as 1.
        QMetaObject::invokeMethod(&figure, "updateData", Q_ARG(QString, "<b>x</b>"),
            Q_ARG(QString, "x"), Q_ARG(ZrEquationMode, EquationModeAuto), Q_ARG(bool, true));
        QCOMPARE(figure.received, (QStringList {"<b>x</b>", "x", "2", "1"}));
        ZrFigure plain;
        // The base setText has to accept the call as well, although there is nothing to read back.
        plain.updateData("a", "a", EquationModeText, false);
    }

    void expandVariableList()
    {
        setMeasurementUnit(1);
        TextFigure figure;
        // The gap between the commas is deliberate: an empty entry is kept as a parameter with an
        // empty name. The three unit variables are then appended whether or not the list has them,
        // so "$u" appears twice.
        figure.labelVariables = QStringLiteral("$length,,$u");
        ZrAnnotation annotation;
        figure.expandVariableList(&annotation);
        QStringList names;
        QStringList values;
        for (const ZrAnnotationParameter &p : annotation.parameters) {
            names << p.name;
            values << p.value;
        }
        QCOMPARE(names, (QStringList {"$length", "", "$u", "$u", "$su", "$cu"}));
        // Values go through the annotation's escaping; every "$u" gets one.
        ZrAnnotation escaped;
        // The expected text comes from addParameter itself, so the test does not fix the exact
        // form of the escaping.
        escaped.addParameter("$length", "<5>");
        QCOMPARE(values.at(0), escaped.parameters.at(0).value);
        QCOMPARE(values.at(2), QStringLiteral("mm"));
        QCOMPARE(values.at(3), QStringLiteral("mm"));
        QCOMPARE(values.at(4), QStringLiteral("mm") + QChar(0x00B2));
        setMeasurementUnit(QVariant());
    }

    void copyFromCopiesTheFigureState()
    {
        GADFactory registry;
        ZrTestFigure *source = twoPointFigure(registry, ZrVector(1, 2), ZrVector(3, 4));
        ZrAttachment a;
        a.kind = 1;
        a.firstFigureId = 0;
        // Point 1 carries an attachment so that the test can tell a deep copy of the record from a
        // shared one.
        source->points.setAttachment(1, a);
        source->auxPointCount = 1;
        source->creationStep = 2;
        source->groupDepth = 3;
        source->isGroup = true;
        source->testData()->label = QStringLiteral("copied");
        source->style->locked = true;
        // The target starts with another type code and another id, so the test shows which of the
        // two is taken over: the type becomes 1 while the id stays 1.
        ZrTestFigure *copy = static_cast<ZrTestFigure *>(registry.create(2, 0));
        copy->familyName = QStringLiteral("Own");
        copy->copyFrom(source);
        QCOMPARE(copy->typeCode, 1);
        QCOMPARE(copy->auxPointCount, 1);
        QCOMPARE(copy->creationStep, 2);
        QCOMPARE(copy->groupDepth, quint8(3));
        QVERIFY(copy->isGroup);
        // An assignment makes no copy source (undo snapshots are assigned).
        QVERIFY(!copy->copySource);
        QCOMPARE(copy->id, 1);
        QCOMPARE(copy->familyName, QStringLiteral("Own"));
        QCOMPARE(copy->points.at(1)->position, ZrVector(3, 4));
        QCOMPARE(copy->testData()->label, QStringLiteral("copied"));
        QVERIFY(copy->style->locked);
        // Changing the source after the copy must leave the copy's attachment kind at 1, because
        // each point has its own record.
        source->points.at(1)->attachmentRecord->kind = 9;
        QCOMPARE(copy->points.at(1)->attachment().kind, 1);
        QVERIFY(copy->style.get() != source->style.get());
    }

    void undoSnapshotExchanges()
    {
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(1, 1), ZrVector(2, 2));
        figure->testData()->label = QStringLiteral("before");
        QSignalSpy spy(figure, &ZrFigure::needUpdate);
        // The snapshot is taken when the edit is created, so it has to come before the changes it
        // is meant to undo.
        std::unique_ptr<ZrUndoRec> record = figure->newUndoEdit();
        figure->points.editPoint(0)->position = ZrVector(9, 9);
        figure->testData()->label = QStringLiteral("after");

        record->undo();
        QCOMPARE(figure->points.at(0)->position, ZrVector(1, 1));
        QCOMPARE(figure->testData()->label, QStringLiteral("before"));
        // Undo swaps the live state with the saved one, so a second undo brings the later state
        // back. After the third undo point 0 is at (1, 1) again, and redo, the same exchange,
        // returns it to (9, 9).
        record->undo();
        QCOMPARE(figure->points.at(0)->position, ZrVector(9, 9));
        QCOMPARE(figure->testData()->label, QStringLiteral("after"));
        record->undo();
        record->redo();
        QCOMPARE(figure->points.at(0)->position, ZrVector(9, 9));

        // Snapshots register nothing; the live figure keeps its identity
        // and its connections.
        QCOMPARE(registry.size(), 1);
        QCOMPARE(figure->id, 0);
        QCOMPARE(figure->factory, &registry);
        // The spy was connected before the exchanges, so a count of 1 shows that the state was
        // swapped inside the same object.
        emit figure->needUpdate();
        QCOMPARE(spy.count(), 1);
        // The cast relies on newUndoEdit having made an edit for ZrTestFigure, whose saved copy
        // can then be inspected.
        auto *edit = static_cast<ZrUndoEdit<ZrTestFigure> *>(record.get());
        QCOMPARE(edit->saved.id, -1);
        QVERIFY(!edit->saved.factory);
    }

    void bareSnapshotKeepsBaseStateOnly()
    {
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(1, 1), ZrVector(2, 2));
        // Instantiated for the base class, the edit saves a plain ZrFigure without a style record.
        // Undo therefore exchanges the points but leaves the label alone, which is why kinds with
        // data of their own need an edit of their own type.
        ZrUndoEdit<ZrFigure> record(figure);
        QVERIFY(!record.saved.style);
        figure->points.editPoint(1)->position = ZrVector(5, 5);
        figure->testData()->label = QStringLiteral("kept");
        record.undo();
        QCOMPARE(figure->points.at(1)->position, ZrVector(2, 2));
        QCOMPARE(figure->testData()->label, QStringLiteral("kept"));
    }

    void recordRoundTrip()
    {
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(1, 2), ZrVector(3, 4));
        figure->groupDepth = 2;
        figure->testData()->label = QStringLiteral("round");
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { figure->save(s); }));
        // The record opens with a version byte of 1, then the point count and the number of stored
        // points, each 2 as a big-endian 32-bit value.
        QVERIFY(bytes.startsWith(QByteArray::fromHex("0100000002"
                                                     "00000002")));
        // The reader is created as type 2 and second in the registry, so type 1 and id 0 can only
        // have come from the record.
        auto *read = static_cast<ZrTestFigure *>(registry.create(2, 0));
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read->readV5(s); });
        QVERIFY(result.ok);
        // Reading has to consume the whole record, since leftover bytes would shift whatever
        // follows in a stream.
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read->typeCode, 1);
        QCOMPARE(read->id, 0);
        QCOMPARE(read->groupDepth, quint8(2));
        QCOMPARE(read->points.at(1)->position, ZrVector(3, 4));
        QCOMPARE(read->testData()->label, QStringLiteral("round"));
        // Reading marks the figure for an update, because its shape has to be derived again from
        // the points just read.
        QVERIFY(read->needsUpdate);
    }

    void recordVersionZeroReadsNothingMore()
    {
        GADFactory registry;
        ZrFigure *figure = registry.create(1, 0);
        // The version takes one byte here and two in the older layout below. A version of zero
        // ends the record, so the ff bytes stay unread and the figure keeps its two points and its
        // type.
        const ZrReadResult current = readBytes(
            QByteArray::fromHex("00ffffff"), 5, [&](QDataStream &s) { return figure->readV5(s); });
        QVERIFY(current.ok);
        QCOMPARE(current.consumed, qint64(1));
        const ZrReadResult legacy = readBytes(
            QByteArray::fromHex("0000ffff"), 3, [&](QDataStream &s) { return figure->readV3(s); });
        QVERIFY(legacy.ok);
        QCOMPARE(legacy.consumed, qint64(2));
        QCOMPARE(figure->points.count(), 2);
        QCOMPARE(figure->typeCode, 1);
    }

    void inconsistentCountsAreDamage_data()
    {
        QTest::addColumn<int>("pointCount");
        QTest::addColumn<int>("auxPointCount");
        // The record stores two points, so a count of 3 would reach beyond the array.
        QTest::newRow("more points than stored") << 3 << 0;
        QTest::newRow("negative aux") << 2 << -1;
        QTest::newRow("aux above points") << 2 << 3;
    }

    void inconsistentCountsAreDamage()
    {
        QFETCH(int, pointCount);
        QFETCH(int, auxPointCount);
        GADFactory registry;
        ZrTestFigure *figure = twoPointFigure(registry, ZrVector(1, 2), ZrVector(3, 4));
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { figure->save(s); }));
        ZrFigure *read = registry.create(1, 0);
        // pointCount follows the record version; auxPointCount the array
        // (count, two free points of 18 bytes, the 64-byte frame).
        const auto be32 = [](qint32 value) {
            QByteArray out;
            QDataStream(&out, QIODevice::WriteOnly) << value;
            return out;
        };
        // Each replacement swaps four bytes for four, so the other offsets hold. The second lands
        // at 1 + 4 + 4 + 36 + 64 = 109, which is valid only for two points without attachments.
        QByteArray damaged = bytes;
        damaged.replace(1, 4, be32(pointCount));
        damaged.replace(1 + 4 + 4 + 2 * 18 + 64, 4, be32(auxPointCount));
        const ZrReadResult result
            = readBytes(damaged, 5, [&](QDataStream &s) { return read->readV5(s); });
        QVERIFY(!result.ok);
        // The damage has to show in the stream status too, so that code reading further from the
        // same stream can notice it.
        QVERIFY(result.status != QDataStream::Ok);
    }
};

ZR_TEST_MAIN(TestZrFigure)
#include "tst_zrfigure.moc"
