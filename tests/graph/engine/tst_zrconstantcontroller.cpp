/*
 * Drives the constants panel through its real child widgets and checks the ZrConstantSet behind
 * it. The form structs find a row's controls by object name, and BoundPanel joins a set to a
 * panel; a test then types, emits a button's signal or calls the slider handlers, and compares the
 * set and the signal counts. Changes flow from a control through its row into the set and out as
 * signals, and a tick of the set flows back into the row. Slider moves are throttled by time, so
 * the tests wait before a move that has to count.
 */
#include "ZrConstantController.h"
#include "ZrConstantRangeWidget.h"
#include "ZrConstantSet.h"
#include "ZrConstantWidget.h"
#include "ZrFakeInteraction.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"
#include "ZrTypedTexts.h"

#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include <memory>

namespace {
// Type and name must both fit, at any depth below the widget. The assertion reports a renamed
// control here, before a null pointer is used further on. T cannot be deduced, so each caller
// names it.
template<class T> T *child(QWidget *widget, const char *name)
{
    T *found = widget->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// A row's controls by their object names.
struct RowForm
{
    // Only borrows the controls: the pointers are good for as long as the row lives.
    explicit RowForm(QWidget *row)
        : constantName(child<QLabel>(row, "constantName")),
          constantName_2(child<QLabel>(row, "constantName_2")),
          value(child<QLineEdit>(row, "value")),
          delta(child<QLineEdit>(row, "delta")),
          valueSlider(child<QSlider>(row, "valueSlider")),
          familyOfCurves(child<QPushButton>(row, "familyOfCurves")),
          animate(child<QPushButton>(row, "animate"))
    { }
    QLabel *constantName;
    QLabel *constantName_2;
    QLineEdit *value;
    QLineEdit *delta;
    QSlider *valueSlider;
    QPushButton *familyOfCurves;
    QPushButton *animate;
};

// The range row's controls by their object names.
struct RangeForm
{
    // The parameter has the same name as a member. Inside the initialisers' brackets "range" means
    // the parameter, the row widget, and not the slider being set.
    explicit RangeForm(QWidget *range)
        : speed(child<QSlider>(range, "speed")),
          range(child<QSlider>(range, "range")),
          reverseAnimation(child<QPushButton>(range, "reverseAnimation")),
          showGraduatedFamilyCurves(child<QPushButton>(range, "showGraduatedFamilyCurves")),
          rangeInfo(child<QLabel>(range, "rangeInfo"))
    { }
    QSlider *speed;
    QSlider *range;
    QPushButton *reverseAnimation;
    QPushButton *showGraduatedFamilyCurves;
    QLabel *rangeInfo;
};

// A panel bound to a set whose listed constants are visible.
struct BoundPanel
{
    explicit BoundPanel(std::initializer_list<int> visible = {0})
    {
        // The constants are made visible before the set is bound and the rows arranged, so the
        // layout is built from the final selection.
        for (int i : visible)
            set->constant(i)->setVisible(true);
        panel.setConstantSet(set.get());
        panel.arrangeRows();
    }
    ZrConstantWidget *row(int i) const { return panel.row(i); }
    RowForm form(int i) const { return RowForm(panel.row(i)); }
    // Types a text into an edit and ends the editing.
    static void type(QLineEdit *edit, const QString &text)
    {
        // Setting a text from code does not emit editingFinished, so the signal is sent by hand to
        // make the row read the field.
        edit->setText(text);
        emit edit->editingFinished();
    }

    // Declared before the panel and therefore destroyed after it, so in normal use the set
    // outlives the panel. It is held by pointer so that survivesItsSet can end it early.
    std::unique_ptr<ZrConstantSet> set = std::make_unique<ZrConstantSet>();
    ZrConstantController panel;
};

QColor background(QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}
} // namespace

/// The constants panel: its layout, typed values, the slider, the family
/// and animation buttons, and its bound set.
class TestZrConstantController : public QObject
{
    Q_OBJECT

private slots:
    void arrangesTheVisibleRows_data()
    {
        QTest::addColumn<QList<int>>("visible");
        QTest::newRow("none") << QList<int>();
        QTest::newRow("b and m") << QList<int>({1, 4});
        QTest::newRow("all") << QList<int>({0, 1, 2, 3, 4});
    }
    void arrangesTheVisibleRows()
    {
        QFETCH(QList<int>, visible);
        ZrConstantSet set;
        for (int i : visible)
            set.constant(i)->setVisible(true);
        ZrConstantController panel;
        // isVisible is true only when all parents are shown too, so without this the visibility
        // checks on the title and the rows would fail.
        panel.show();
        panel.setConstantSet(&set);
        panel.arrangeRows();

        QCOMPARE(panel.title()->isVisible(), !visible.isEmpty());
        QCOMPARE(panel.range()->isVisible(), !visible.isEmpty());
        // Follows the layout from top to bottom. With b and m visible and a title of height h, b
        // lies at h, m at h + 56 and the range row at h + 112, which makes the minimum height h +
        // 202.
        int y = panel.title()->height();
        int position = 0;
        for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
            ZrConstantWidget *row = panel.row(i);
            QCOMPARE(row->isVisible(), visible.contains(i));
            if (!visible.contains(i))
                continue;
            QCOMPARE(row->geometry(), QRect(0, y, 169, 56));
            // The position counts visible rows only, so hidden constants leave no gap in the
            // colours: b and m get 0 and 1, and the range row gets 2.
            QCOMPARE(background(row), ZrConstantController::rowBackground(position++));
            y += 56;
        }
        // With no rows the range row is hidden, and its place and colour are left unchecked.
        if (visible.isEmpty())
            return;
        QCOMPARE(panel.range()->geometry(), QRect(0, y, 169, 90));
        QCOMPARE(background(panel.range()), ZrConstantController::rowBackground(position));
        QCOMPARE(panel.minimumSize(), QSize(169, y + 90));
        QCOMPARE(ZrConstantController::rowBackground(0), QColor(0, 100, 0, 50));
        QCOMPARE(ZrConstantController::rowBackground(1), QColor(0, 255, 0, 50));
    }

    void namesTheRows()
    {
        ZrConstantController panel;
        QCOMPARE(panel.objectName(), QStringLiteral("ZrConstantController"));
        const QStringList names = {"a =", "b =", "c =", "d =", "m ="};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(RowForm(panel.row(i)).constantName->text(), names[i]);
        QCOMPARE(RowForm(panel.row(0)).constantName_2->text(), QStringLiteral(u"\u0394 ="));
    }

    void readsTypedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("fraction of pi") << "pi/2" << zrPi / 2;
        QTest::newRow("plain") << "2.5" << 2.5;
        QTest::newRow("unreadable") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void readsTypedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // 0: no number, refused; the value and the step stay 1.
        const bool refused = value == 0;
        BoundPanel bound;
        QSignalSpy changed(bound.row(0), &ZrConstantWidget::constantChanged);
        BoundPanel::type(bound.form(0).value, text);
        ZrConstant *a = bound.set->constant(0);
        QCOMPARE(a->value(), refused ? 1.0 : value);
        QCOMPARE(a->centre(), refused ? 1.0 : value);
        QCOMPARE(changed.count(), refused ? 0 : 1);
        // A refused text is left in the field, where the user can correct it.
        QCOMPARE(bound.form(0).value->text(), text);

        // A typed step is stored as read, without a signal.
        const int emitted = changed.count();
        BoundPanel::type(bound.form(0).delta, text);
        QCOMPARE(a->delta(), refused ? 1.0 : value);
        QCOMPARE(changed.count(), emitted);
    }

    /// The typed step by the rule of every numeric field: at Return it is
    /// taken and the slider then moves by it, or it is refused naming the
    /// field and the text, and the set is unchanged (no edit begins).
    void deltaTakesOrRefuses()
    {
        // The fake stands in for message boxes: refusals land in its list, which is cleared for
        // each text so that its size tells whether this one was refused.
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        for (const TypedText &typed : typedTexts()) {
            const QString row = QStringLiteral("\"%1\"").arg(typed.text);
            BoundPanel bound({0, 2});
            ZrConstant *c = bound.set->constant(2);
            c->setValue(2);
            c->setCentre(2);
            // The constant was changed directly in the set, so the row has to load the new numbers
            // before anything is typed.
            bound.row(2)->loadWidget();
            const auto state = [&bound] {
                // Writes all constants as bytes, hidden ones too, so a refusal that touches any
                // stored part of the set is noticed.
                QByteArray bytes;
                QDataStream out(&bytes, QIODevice::WriteOnly);
                for (int i = 0; i < ZrConstantSet::constantCount; ++i)
                    bound.set->constant(i)->write(out);
                return bytes;
            };
            const QByteArray before = state();
            QSignalSpy started(&bound.panel, &ZrConstantPanel::editStarted);
            fake.messages.clear();
            const RowForm form = bound.form(2);
            form.delta->setFocus();
            form.delta->setText(typed.text);
            QTest::keyClick(form.delta, Qt::Key_Return);
            // A step from 0.000001 (the six decimals shown) to 10^10 (30
            // steps either side stay below 10^12).
            std::optional<double> expected = readable(typed);
            // Written as "not inside" instead of "outside": comparisons with NaN are false, so a
            // NaN would be rejected as well.
            if (expected && !(*expected >= 0.000001 && *expected <= 1e10))
                expected.reset();
            // The branch follows what the program did, and the expectation is checked inside it,
            // so a text wrongly refused and one wrongly taken both fail with the text named.
            if (!fake.messages.isEmpty()) {
                QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                QCOMPARE(fake.messages.size(), 1);
                QVERIFY2(fake.messages.first().text.startsWith(
                             QString::fromUtf16(u"\u0394 of c: \"") + typed.text + u'"'),
                    qPrintable(fake.messages.first().text));
                QVERIFY2(state() == before, qPrintable(row));
                QCOMPARE(started.count(), 0);
                // The slider moves by the step kept.
                bound.row(2)->startSlider();
                // Starting a drag also starts the throttle; without the wait the move could be
                // dropped.
                QTest::qWait(ZrConstantWidget::emitInterval + 10);
                bound.row(2)->moveSlider(3);
                // The step is still 1, so three positions from 2 give 5.
                QCOMPARE(c->value(), 5.0);
                continue;
            }
            QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
            QCOMPARE(c->delta(), *expected);
            // Checked before the slider is touched, because starting a drag begins an edit of its
            // own.
            QCOMPARE(started.count(), 1);
            bound.row(2)->startSlider();
            QTest::qWait(ZrConstantWidget::emitInterval + 10);
            bound.row(2)->moveSlider(3);
            // The unrounded step must arrive in the slider: a typed 0.5 gives 2 + 3 * 0.5 = 3.5.
            QCOMPARE(c->value(), 2 + 3 * *expected);
        }
    }

    /// The typed value by the same rule: at Return it is taken as value and
    /// centre and the slider then moves from it, or it is refused naming the
    /// constant and the text, the text stays in the field, the set is
    /// unchanged (no edit begins) and the slider moves from the value kept.
    void valueTakesOrRefuses()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        for (const TypedText &typed : typedTexts()) {
            const QString row = QStringLiteral("\"%1\"").arg(typed.text);
            BoundPanel bound({0, 2});
            ZrConstant *c = bound.set->constant(2);
            c->setValue(2);
            c->setCentre(2);
            // A step other than 1 keeps the expected moves distinct: three positions add 1.5.
            c->setDelta(0.5);
            bound.row(2)->loadWidget();
            const auto state = [&bound] {
                QByteArray bytes;
                QDataStream out(&bytes, QIODevice::WriteOnly);
                for (int i = 0; i < ZrConstantSet::constantCount; ++i)
                    bound.set->constant(i)->write(out);
                return bytes;
            };
            const QByteArray before = state();
            QSignalSpy started(&bound.panel, &ZrConstantPanel::editStarted);
            QSignalSpy changed(bound.row(2), &ZrConstantWidget::constantChanged);
            fake.messages.clear();
            const RowForm form = bound.form(2);
            form.value->setFocus();
            form.value->setText(typed.text);
            QTest::keyClick(form.value, Qt::Key_Return);
            // A value the graph computes with: from -10^12 to 10^12.
            std::optional<double> expected = readable(typed);
            if (expected && !(*expected >= -1e12 && *expected <= 1e12))
                expected.reset();
            // Holds for both outcomes: an accepted text such as a fraction is not rewritten as a
            // decimal number.
            QCOMPARE(form.value->text(), typed.text);
            // Where the drag below must start: the old value 2 after a refusal, the typed one
            // otherwise.
            double from = 2;
            if (!fake.messages.isEmpty()) {
                QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                QCOMPARE(fake.messages.size(), 1);
                QVERIFY2(fake.messages.first().text.startsWith(QStringLiteral("c: \"") + typed.text
                             + QStringLiteral("\" cannot be used; type a number from ")),
                    qPrintable(fake.messages.first().text));
                QVERIFY2(state() == before, qPrintable(row));
                QCOMPARE(started.count(), 0);
                QCOMPARE(changed.count(), 0);
            } else {
                QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
                QCOMPARE(c->value(), *expected);
                QCOMPARE(c->centre(), *expected);
                QCOMPARE(started.count(), 1);
                // Return must report the value once, even though it can reach the row both as a
                // key and as the end of editing.
                QCOMPARE(changed.count(), 1);
                from = *expected;
            }
            bound.row(2)->startSlider();
            QTest::qWait(ZrConstantWidget::emitInterval + 10);
            bound.row(2)->moveSlider(3);
            // Compared with ==, since QCOMPARE allows doubles a small relative difference.
            QVERIFY2(c->value() == from + 1.5, qPrintable(row));
        }
    }

    void buttonsToggleTheFamilyAndTheAnimation()
    {
        BoundPanel bound({0, 1});
        QSignalSpy changed(bound.row(1), &ZrConstantWidget::constantChanged);
        QSignalSpy control(bound.row(1), &ZrConstantWidget::controlChanged);

        // Emitting pressed runs the handler without a mouse click, so the checked state seen below
        // was set by the panel and not by the button itself.
        emit bound.form(1).familyOfCurves->pressed();
        QCOMPARE(bound.set->familyIndex, 1);
        QVERIFY(bound.form(1).familyOfCurves->isChecked());
        // Only one constant can have the family, since the set keeps a single index; the other row
        // must not show it.
        QVERIFY(!bound.form(0).familyOfCurves->isChecked());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(control.count(), 1);

        emit bound.form(1).animate->pressed();
        QCOMPARE(bound.set->animatedIndex, 1);
        QVERIFY(bound.set->animating);
        QVERIFY(bound.form(1).animate->isChecked());
        // The controller reloads every row: the family is gone, and while b
        // is animated its edits and every slider are disabled.
        QVERIFY(!bound.form(1).familyOfCurves->isChecked());
        QVERIFY(!bound.form(1).value->isEnabled());
        QVERIFY(!bound.form(1).delta->isEnabled());
        QVERIFY(bound.form(0).value->isEnabled());
        QVERIFY(!bound.form(0).valueSlider->isEnabled());
        QVERIFY(!bound.form(1).valueSlider->isEnabled());

        // A value typed meanwhile is ignored.
        const double before = bound.set->constant(0)->value();
        // The field of a stays enabled while b is animated, so disabling it is not what keeps the
        // 7 out of the set.
        BoundPanel::type(bound.form(0).value, QStringLiteral("7"));
        QCOMPARE(bound.set->constant(0)->value(), before);

        // The same button stops the animation, and the reload gives the fields and sliders back.
        emit bound.form(1).animate->pressed();
        QVERIFY(!bound.set->animating);
        QVERIFY(bound.form(1).value->isEnabled());
        QVERIFY(bound.form(0).valueSlider->isEnabled());
    }

    void animationTicksShowTheValue()
    {
        BoundPanel bound;
        QSignalSpy changed(bound.row(0), &ZrConstantWidget::constantChanged);
        bound.set->constant(0)->setValue(4.5);
        // The tick carries the index of the animated constant, and a row ignores the ticks of the
        // others. Setting the value alone has not told the row anything.
        emit bound.set->animateTick(1);
        QCOMPARE(changed.count(), 0);
        emit bound.set->animateTick(0);
        QCOMPARE(bound.form(0).value->text(), QStringLiteral("4.5"));
        QCOMPARE(changed.count(), 1);
    }

    // Delta 0.5 from 1, moved to position 4: 3; the throttle drops moves
    // within 51 ms and emits at most every 100 ms.
    void sliderMovesInSteps()
    {
        BoundPanel bound;
        ZrConstantWidget *row = bound.row(0);
        const RowForm form = bound.form(0);
        // Neither text is committed with editingFinished. The drag must take up the fields as they
        // stand: with the stored step of 1 the first move would end at 5 and not at 3.
        form.value->setText(QStringLiteral("1"));
        form.delta->setText(QStringLiteral("0.5"));
        QSignalSpy changed(row, &ZrConstantWidget::constantChanged);
        QSignalSpy started(&bound.panel, &ZrConstantPanel::editStarted);
        QSignalSpy finished(&bound.panel, &ZrConstantPanel::editFinished);
        row->startSlider();
        QCOMPARE(started.count(), 1);
        QTest::qWait(ZrConstantWidget::emitInterval + 10);
        row->moveSlider(4);
        QCOMPARE(bound.set->constant(0)->value(), 3.0);
        // The centre follows the value during the drag, yet later moves are still measured from
        // where the drag began.
        QCOMPARE(bound.set->constant(0)->centre(), 3.0);
        QCOMPARE(form.value->text(), QStringLiteral("3"));
        QCOMPARE(changed.count(), 1);

        row->moveSlider(6); // at once: dropped
        QCOMPARE(bound.set->constant(0)->value(), 3.0);
        QTest::qWait(ZrConstantWidget::moveInterval + 10);
        row->moveSlider(6); // moves, but the last emission is too recent
        // Six steps of 0.5 from the start value 1 give 4. Counted from the 3 reached before, they
        // would give 6.
        QCOMPARE(bound.set->constant(0)->value(), 4.0);
        QCOMPARE(changed.count(), 1);

        QCOMPARE(finished.count(), 0);

        // The release reports the value the drag ended at and ends the
        // panel's edit: one undo step for the page.
        form.valueSlider->setValue(9);
        row->resetSlider();
        QCOMPARE(form.valueSlider->value(), 0);
        QCOMPARE(bound.set->constant(0)->value(), 4.0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
    }

    void rangeRowEditsTheSet()
    {
        BoundPanel bound;
        const RangeForm form(bound.panel.range());
        QSignalSpy update(bound.panel.range(), &ZrConstantRangeWidget::needUpdate);
        QCOMPARE(form.speed->value(), bound.set->speed);
        QCOMPARE(form.range->value(), bound.set->steps);
        QCOMPARE(form.rangeInfo->text(), bound.set->rangeText());
        QCOMPARE(update.count(), 0);

        // A slider signals only a real change, so 12 and 7 must differ from the set's starting
        // steps and speed for the count of four below to hold.
        form.range->setValue(12);
        QCOMPARE(bound.set->steps, 12);
        form.speed->setValue(7);
        QCOMPARE(bound.set->speed, 7);
        const bool reversing = bound.set->reversing;
        emit form.reverseAnimation->clicked();
        QCOMPARE(bound.set->reversing, !reversing);
        const bool graded = bound.set->graded;
        emit form.showGraduatedFamilyCurves->clicked();
        QCOMPARE(bound.set->graded, !graded);
        QCOMPARE(update.count(), 4);
    }

    void emitsOnlyOncePainted()
    {
        BoundPanel bound;
        QSignalSpy changed(&bound.panel, &ZrConstantPanel::constantChanged);
        BoundPanel::type(bound.form(0).value, QStringLiteral("2"));
        QCOMPARE(changed.count(), 0);
        // grab paints the panel into a pixmap without showing it. Until that first painting the
        // panel holds back its own constantChanged, although the set is already edited.
        bound.panel.grab();
        BoundPanel::type(bound.form(0).value, QStringLiteral("3"));
        QCOMPARE(changed.count(), 1);
        emit RangeForm(bound.panel.range()).reverseAnimation->clicked();
        QCOMPARE(changed.count(), 2);
    }

    void bindsEachSetOnce()
    {
        BoundPanel bound;
        bound.panel.grab();
        // Binding the same set again must not connect it twice, and binding null is ignored: the
        // old set stays.
        bound.panel.setConstantSet(bound.set.get());
        bound.panel.setConstantSet(nullptr);
        QCOMPARE(bound.panel.constantSet(), bound.set.get());
        QSignalSpy changed(&bound.panel, &ZrConstantPanel::constantChanged);
        QSignalSpy rowChanged(bound.row(0), &ZrConstantWidget::constantChanged);
        BoundPanel::type(bound.form(0).value, QStringLiteral("2"));
        // A doubled connection would give 2 here.
        QCOMPARE(changed.count(), 1);
        emit bound.set->animateTick(0);
        // One report from the typed value and one from the tick.
        QCOMPARE(rowChanged.count(), 2);

        // A new set: the rows follow it and no longer the old one.
        ZrConstantSet other;
        other.constant(0)->setValue(8);
        // Binding loads the rows at once, so a shows 8 before any signal arrives.
        bound.panel.setConstantSet(&other);
        QCOMPARE(bound.form(0).value->text(), QStringLiteral("8"));
        // The old set is still alive and ticking, but its rows have been disconnected, so the
        // count stays at 2.
        emit bound.set->animateTick(0);
        QCOMPARE(rowChanged.count(), 2);
        emit other.animateTick(0);
        QCOMPARE(rowChanged.count(), 3);
    }

    // The page that holds the set can go first: the panel then reads as
    // unbound.
    void survivesItsSet()
    {
        BoundPanel bound;
        // Destroys the set while the panel is bound to it. The calls below each reach a handler
        // that must then cope with having no constant or no set.
        bound.set.reset();
        QVERIFY(!bound.panel.constantSet());
        QVERIFY(!bound.row(0)->constant());
        BoundPanel::type(bound.form(0).value, QStringLiteral("2"));
        BoundPanel::type(bound.form(0).delta, QStringLiteral("2"));
        emit bound.form(0).animate->pressed();
        emit bound.form(0).familyOfCurves->pressed();
        bound.row(0)->moveSlider(3);
        bound.panel.updateControls();
        bound.panel.arrangeRows();
        QVERIFY(!bound.panel.title()->isVisible());
        emit RangeForm(bound.panel.range()).reverseAnimation->clicked();

        // Declared after the bound panel and so destroyed before it, which leaves the panel
        // without its set once more at the end of the test.
        ZrConstantSet next;
        bound.panel.setConstantSet(&next);
        QCOMPARE(bound.panel.constantSet(), &next);
    }

    void iconsLoad()
    {
        ZrConstantController panel;
        for (const char *name : {"ZrGFamilyUp", "ZrGAnimateUp", "TwoWay", "OneWay",
                 "ZrGFamilyGraded", "ZrGFamilySolid"}) {
            const QString path = QStringLiteral(":/Constants/%1.png").arg(QLatin1String(name));
            // A wrong resource path gives a null pixmap and no error, so a lost icon has to be
            // looked for explicitly.
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
    }
};

// The moc output must follow the class, which is defined in this source file and not in a header.
ZR_TEST_MAIN(TestZrConstantController)
#include "tst_zrconstantcontroller.moc"
