// The search dialog: panels built from the schema, bound to the search criteria.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QtPrint.h"
#include "TestFiles.h"
#include "cards/CardParams.h"
#include "search/Search.h"
#include "ui/SearchDialog.h"

namespace {

// One parameter as Build writes it into the game definition: its key, the caption shown on its
// panel, its type number and the values that cards give it. In these tests type 1 gives a text
// panel, 2 a range panel and 3 a choice panel, while 0 and 7 give no panel at all.
struct Param {
  const char* key;
  const char* name;
  int type;
  std::vector<std::u16string_view> values = {};
};

// Builds the QString from the view's pointer and length, so a view that is not null-terminated is
// read only up to its size, and an empty view gives an empty string.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// Compares the exact caption against every push button below the dialog and returns the first
// match in findChildren order, or null; callers click the result directly, so they rely on the
// caption being there.
QPushButton* Button(const QDialog& dialog, const char* caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QLatin1String(caption)) return button;
  }
  return nullptr;
}

// The panels as they stand, from the top down.
std::vector<TfmSearchItem*> PanelsFromTop(const QDialog& dialog) {
  // Panels are ordered by their y position on screen, not by creation or by Items(); this is what
  // lets the first test check the order the user sees.
  QList<TfmSearchItem*> panels = dialog.findChildren<TfmSearchItem*>();
  std::sort(panels.begin(), panels.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  return {panels.begin(), panels.end()};
}

// Runs the action on the dialog once it runs modally; a dialog that the
// action left open is cancelled, so that no test blocks.
void WhenShown(QDialog& dialog, std::function<void()> action) {
  // The zero-delay timer is tied to the dialog and fires on the next pass of whatever event loop
  // runs. If Execute has not yet made the dialog the active modal widget, the lambda posts itself
  // again, so it keeps polling until the modal loop is running. The action is captured by copy
  // because the timer outlives this call, and its EXPECTs therefore run inside Execute.
  QTimer::singleShot(0, &dialog, [&dialog, action] {
    if (QApplication::activeModalWidget() != &dialog) return WhenShown(dialog, action);
    action();
    // Rejecting only a still-visible dialog lets an action that closed it by OK, Cancel or Escape
    // decide what Execute returns; a dialog left open makes Execute return false.
    if (dialog.isVisible()) dialog.reject();
  });
}

// Members are destroyed in reverse order of declaration, so the dialog goes first and the
// temporary folder that holds game.ini goes last.
class SearchDialog : public ::testing::Test {
 protected:
  // The parameters as a game definition declares them, with the values that
  // cards gave them; then the criteria and the panels, as after a load.
  void Build(const std::vector<Param>& schema) {
    // Each parameter becomes a [ParamNN] section; the "0" pad is added only below 10, so index 3
    // gives "[Param03]\nKey=D\nName=Choice\nType=3\n" and index 12 gives "[Param12]".
    std::string ini;
    for (std::size_t i = 0; i < schema.size(); ++i) {
      ini += std::string("[Param") + (i < 10 ? "0" : "") + std::to_string(i) + "]\nKey=" + schema[i].key + "\nName=" + schema[i].name +
             "\nType=" + std::to_string(schema[i].type) + "\n";
    }
    // Clearing first makes a second Build in the same test replace the schema rather than add to
    // it, which the loops and the rebuild test depend on.
    params.Clear();
    params.Load(folder.Write("game.ini", ini));
    // Values are added by index after the load, relying on the loaded items keeping the order in
    // which their sections were written.
    for (std::size_t i = 0; i < schema.size(); ++i) {
      for (std::u16string_view value : schema[i].values) params.Item(static_cast<int32_t>(i))->AddValue(value);
    }
    // The criteria are rebuilt from the new parameters before the dialog, because the dialog is
    // rebuilt from both.
    criteria.Rebuild(params);
    dialog.Rebuild(params, criteria);
  }
  // A text, a range and a choice parameter, shown from the top as choice, range, text.
  void BuildThreeKinds() {
    // Parameters are listed here in declaration order; since the dialog puts the last one on top,
    // Panel(0) is Color, Panel(1) is Cost and Panel(2) is Name.
    Build({{"Name", "Name", 1}, {"Cost", "Cost", 2}, {"Color", "Color", 3, {u"Red", u"Blue", u"Green"}}});
  }
  // Items() is indexed from the top down, as Panel(0) being the choice panel in every test
  // requires; at() throws std::out_of_range for an index past the last panel.
  TfmSearchItem* Panel(int fromTop) const { return dialog.Items().at(static_cast<std::size_t>(fromTop)); }

  TempFolder folder;
  TCardParams params;
  TSearchCriteria criteria;
  TfmSearch dialog;
};

TEST_F(SearchDialog, ShowsThePanelsOfSearchableParametersLastOnTopWithoutGaps) {
  // Five parameters, of which B (type 0) and E (type 7) are not searchable: only D, C and A get
  // panels, reversed and packed so that no space is left where B or E would have been.
  Build({{"A", "Text", 1}, {"B", "None", 0}, {"C", "Range", 2}, {"D", "Choice", 3, {u"x"}}, {"E", "Other", 7}});
  WhenShown(dialog, [this] {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索ウインドウ"));
    EXPECT_EQ(dialog.windowType(), Qt::Tool);
    EXPECT_EQ(dialog.size(), QSize(334, 319));
    // The dialog is centred on the available area of its screen; the difference between the two
    // centres is checked as a Manhattan length.
    const QPoint offCentre = dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 1);  // rounding of odd sizes

    const std::vector<TfmSearchItem*> panels = PanelsFromTop(dialog);
    ASSERT_EQ(panels.size(), 3u);
    const char* captions[] = {"Choice", "Range", "Text"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(panels[i]->CheckBox()->text(), QLatin1String(captions[i]));
      // Each panel is 30 pixels tall and as wide as its parent, so the three stand at y 0, 30 and
      // 60.
      EXPECT_EQ(panels[i]->geometry(), QRect(0, 30 * i, panels[i]->parentWidget()->width(), 30));
      EXPECT_EQ(panels[i]->CheckBox()->width(), 113);
      EXPECT_TRUE(panels[i]->isVisible());
    }
    EXPECT_NE(panels[0]->ChoiceBox(), nullptr);
    EXPECT_EQ(panels[0]->TextEdit(), nullptr);
    ASSERT_NE(panels[1]->LowerEdit(), nullptr);
    EXPECT_EQ(panels[1]->LowerEdit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(panels[1]->UpperEdit()->width(), 49);
    EXPECT_NE(panels[1]->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(panels[1]->ChoiceBox(), nullptr);
    EXPECT_NE(panels[2]->TextEdit(), nullptr);
    EXPECT_EQ(panels[2]->LowerEdit(), nullptr);
  });
  // False because WhenShown rejects the dialog that the checks left open.
  EXPECT_FALSE(dialog.Execute());
}

TEST_F(SearchDialog, OkPutsTheInputsIntoTheCriteria) {
  BuildThreeKinds();
  WhenShown(dialog, [this] {
    for (TfmSearchItem* panel : dialog.Items()) panel->CheckBox()->click();
    // Index 2 gives "Red" because the list holds the values in the order the parameter keeps them,
    // Blue, Green, Red, and not in the order they were added.
    Panel(0)->ChoiceBox()->setCurrentIndex(2);
    QTest::keyClicks(Panel(1)->LowerEdit(), QStringLiteral("5"));
    QTest::keyClicks(Panel(1)->UpperEdit(), QStringLiteral("x"));
    QTest::keyClicks(Panel(2)->TextEdit(), QStringLiteral("Dra"));
    Button(dialog, "OK")->click();
  });
  ASSERT_TRUE(dialog.Execute());
  const TSearchCriterion& choice = *criteria.Find(u"Color");
  const TSearchCriterion& range = *criteria.Find(u"Cost");
  const TSearchCriterion& text = *criteria.Find(u"Name");
  EXPECT_TRUE(choice.ticked && range.ticked && text.ticked);
  EXPECT_EQ(choice.choice, u"Red");
  // The bound edits start at "0" and "99" and keyClicks appends to them, so typing "5" gives "05"
  // and typing "x" gives "99x"; the criteria take the text as it stands, without reading it as a
  // number.
  EXPECT_EQ(range.lower, u"05");
  EXPECT_EQ(range.upper, u"99x");
  EXPECT_EQ(text.text, u"Dra");
}

// However the dialog closes, the next opening starts with nothing ticked, no
// search text and the bounds 0 and 99; only OK confirms.
TEST_F(SearchDialog, EveryOpeningStartsAfreshAndOnlyOkConfirms) {
  // Each way of closing the dialog, with whether Execute should report it confirmed; only OK is.
  const struct {
    const char* name;
    std::function<void(QDialog&, TfmSearchItem* choice, TfmSearchItem* range, TfmSearchItem* text)> close;
    bool confirmed;
  } cases[] = {
      {"OK", [](QDialog& d, auto*, auto*, auto*) { Button(d, "OK")->click(); }, true},
      {"Cancel", [](QDialog& d, auto*, auto*, auto*) { Button(d, "Cancel")->click(); }, false},
      {"close box", [](QDialog& d, auto*, auto*, auto*) { d.close(); }, false},
      {"Escape in text", [](QDialog&, auto*, auto*, auto* t) { QTest::keyClick(t->TextEdit(), Qt::Key_Escape); }, false},
      {"Escape in bound", [](QDialog&, auto*, auto* r, auto*) { QTest::keyClick(r->UpperEdit(), Qt::Key_Escape); }, false},
      {"Escape in choice",
       [](QDialog&, auto* c, auto*, auto*) { QTest::keyClick(c->ChoiceBox()->lineEdit(), Qt::Key_Escape); }, false},
      {"Escape on tick box", [](QDialog&, auto* c, auto*, auto*) { QTest::keyClick(c->CheckBox(), Qt::Key_Escape); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding for every case starts each one from fresh panels and criteria, so an earlier OK
    // cannot leave values behind.
    BuildThreeKinds();
    bool closed = false;
    WhenShown(dialog, [&] {
      for (TfmSearchItem* panel : dialog.Items()) panel->CheckBox()->click();
      QTest::keyClicks(Panel(2)->TextEdit(), QStringLiteral("Dra"));
      // setText rather than key clicks, so the lower bound is exactly "3" rather than "3" appended
      // to "0".
      Panel(1)->LowerEdit()->setText(QStringLiteral("3"));
      c.close(dialog, Panel(0), Panel(1), Panel(2));
      closed = !dialog.isVisible();
      EXPECT_TRUE(closed);
    });
    EXPECT_EQ(dialog.Execute(), c.confirmed);
    EXPECT_TRUE(closed);
    // After any close but OK, the criteria still hold what the rebuild gave them: unticked, empty
    // text and a lower bound of "0".
    if (!c.confirmed) {
      EXPECT_FALSE(criteria.Find(u"Name")->ticked);
      EXPECT_EQ(criteria.Find(u"Name")->text, u"");
      EXPECT_EQ(criteria.Find(u"Cost")->lower, u"0");
    }

    // Even after the OK case the criteria read unticked here, so opening the dialog resets the
    // criteria as well as the inputs, not just the widgets.
    WhenShown(dialog, [&] {
      for (TfmSearchItem* panel : dialog.Items()) EXPECT_FALSE(panel->CheckBox()->isChecked());
      EXPECT_EQ(Panel(2)->TextEdit()->text(), QString());
      EXPECT_EQ(Panel(1)->LowerEdit()->text(), QStringLiteral("0"));
      EXPECT_EQ(Panel(1)->UpperEdit()->text(), QStringLiteral("99"));
      for (const char16_t* key : {u"Name", u"Cost", u"Color"}) EXPECT_FALSE(criteria.Find(key)->ticked);
      EXPECT_EQ(criteria.Find(u"Name")->text, u"");
      EXPECT_EQ(criteria.Find(u"Cost")->lower, u"0");
    });
    EXPECT_FALSE(dialog.Execute());
  }
}

// The choice box keeps the text it had when the dialog closed; the criterion
// takes it on OK only.
TEST_F(SearchDialog, ChoiceIsKeptBetweenOpenings) {
  BuildThreeKinds();
  // The box pointer is taken once and used across three openings, which works because Execute
  // reuses the same panels and does not rebuild them.
  QComboBox* box = Panel(0)->ChoiceBox();
  const TSearchCriterion& criterion = *criteria.Find(u"Color");
  WhenShown(dialog, [&] {
    box->setCurrentIndex(2);
    Button(dialog, "OK")->click();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(criterion.choice, u"Red");

  WhenShown(dialog, [&] {
    EXPECT_EQ(box->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(criterion.choice, u"Red");
    // Selecting all before typing replaces "Red" with "Purple"; the dialog is then rejected, so
    // the box keeps "Purple" while the criterion keeps "Red".
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Purple"));
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(criterion.choice, u"Red");

  WhenShown(dialog, [&] {
    EXPECT_EQ(box->currentText(), QStringLiteral("Purple"));
    Button(dialog, "OK")->click();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(criterion.choice, u"Purple");
  // The choice is recorded on OK even though its tick box was never checked in this opening, so
  // taking the choice and ticking it are separate.
  EXPECT_FALSE(criterion.ticked);
}

TEST_F(SearchDialog, ChoiceStartsWithTheFirstValue) {
  const struct {
    std::vector<std::u16string_view> values;
    QString first;
    int index;
  } cases[] = {
      {{u"b", u"A", u"c"}, QStringLiteral("A"), 0},
      {{u"x", u""}, QString(), 0},  // a card without a value: the empty entry comes first
      {{}, QString(), -1},
  };
  for (const auto& c : cases) {
    Build({{"Color", "Color", 3, c.values}});
    QComboBox* box = Panel(0)->ChoiceBox();
    EXPECT_EQ(box->currentText(), c.first);
    EXPECT_EQ(box->currentIndex(), c.index);
    EXPECT_EQ(Q(criteria.Find(u"Color")->choice), c.first);
  }
}

// What the user types is searched for as typed: no completion, no change of
// letter case, whether the box loses the focus or Enter is pressed.
TEST_F(SearchDialog, ATypedChoiceStaysAsTyped) {
  const struct {
    QString typed;
    bool enter;
  } cases[] = {
      {QStringLiteral("fire"), false}, {QStringLiteral("fire"), true}, {QStringLiteral("Wa"), false},
      {QStringLiteral("Wa"), true},    {QStringLiteral("WATER"), true}, {QStringLiteral("Water"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + (c.enter ? " Enter" : ""));
    // Element is declared last, so it is the top panel, Panel(0), and Name is Panel(1).
    Build({{"Name", "Name", 1}, {"Element", "Element", 3, {u"Fire", u"Water", u"Wind"}}});
    WhenShown(dialog, [&] {
      QLineEdit* typing = Panel(0)->ChoiceBox()->lineEdit();
      typing->setFocus();
      // The box starts showing the first value, so it is cleared before typing, which makes the
      // typed text the whole entry.
      typing->clear();
      QTest::keyClicks(typing, c.typed);
      if (c.enter) QTest::keyClick(typing, Qt::Key_Return);
      Panel(1)->TextEdit()->setFocus();  // the box loses the focus
      EXPECT_EQ(typing->text(), c.typed);
      Button(dialog, "OK")->click();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(Q(criteria.Find(u"Element")->choice), c.typed);
  }
  // Picking from the list still works.
  WhenShown(dialog, [&] {
    Panel(0)->ChoiceBox()->setCurrentIndex(2);
    Button(dialog, "OK")->click();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(criteria.Find(u"Element")->choice, u"Wind");
}

TEST_F(SearchDialog, EnterInAnInputLeavesTheDialogOpen) {
  BuildThreeKinds();
  WhenShown(dialog, [this] {
    QComboBox* box = Panel(0)->ChoiceBox();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Purple"));
    // Return and the keypad Enter are both pressed in the choice's edit, a tick box, a bound edit
    // and a text edit; none of them may close the dialog.
    QWidget* inputs[] = {box->lineEdit(), Panel(0)->CheckBox(), Panel(1)->LowerEdit(), Panel(2)->TextEdit()};
    for (QWidget* input : inputs) {
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(input, key);
        EXPECT_TRUE(dialog.isVisible()) << input->metaObject()->className();
      }
    }
    EXPECT_EQ(box->count(), 3);  // typed text does not join the list
    EXPECT_EQ(box->currentText(), QStringLiteral("Purple"));
  });
  EXPECT_FALSE(dialog.Execute());
}

// Tab reaches every input in the order shown: the panels from the top down,
// each from left to right, then OK and Cancel; Enter still closes nothing.
TEST_F(SearchDialog, TabReachesEveryInputInTheOrderShown) {
  BuildThreeKinds();
  WhenShown(dialog, [this] {
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    // If either button were the default or auto-default, Enter in an input would click it, which
    // the previous test rules out.
    EXPECT_FALSE(ok->isDefault() || ok->autoDefault() || cancel->isDefault() || cancel->autoDefault());
    Panel(0)->CheckBox()->setFocus();
    std::vector<QWidget*> reached{dialog.focusWidget()};
    // Eight Tab presses from the first tick box, plus the starting widget, give the nine widgets
    // in the expected list.
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      reached.push_back(dialog.focusWidget());
    }
    const std::vector<QWidget*> expected = {
        Panel(0)->CheckBox(), Panel(0)->ChoiceBox(), Panel(1)->CheckBox(), Panel(1)->LowerEdit(),
        Panel(1)->UpperEdit(), Panel(2)->CheckBox(), Panel(2)->TextEdit(), ok, cancel};
    EXPECT_EQ(reached, expected);
  });
  EXPECT_FALSE(dialog.Execute());
}

// The wheel over a choice box that does not have the focus scrolls the
// dialog and leaves the choice as it was; with the focus it changes it.
TEST_F(SearchDialog, TheWheelScrollsUnlessTheChoiceHasTheFocus) {
  std::vector<Param> many;
  // Twenty choice panels of 30 pixels, 600 in all, are more than the dialog shows, so the scroll
  // bar gets a maximum above 0; all of them share the key Color.
  for (int i = 0; i < 20; ++i) many.push_back({"Color", "Color", 3, {u"red", u"blue", u"green"}});
  Build(many);
  WhenShown(dialog, [this] {
    // The second panel's box is used so that the focus can sit on the first panel's tick box, away
    // from the box.
    QComboBox* box = Panel(1)->ChoiceBox();
    auto* scroll = dialog.findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    QApplication::setActiveWindow(&dialog);
    Panel(0)->CheckBox()->setFocus();
    const auto turn = [box] {
      // A delta of -120 is one notch of the wheel downward, delivered at a point inside the box.
      QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(box, &wheel);
    };
    turn();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_GT(scroll->value(), 0);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    const int scrolled = scroll->value();
    turn();
    // With the focus on the box, the same notch moves its index from 0 to 1 and leaves the scroll
    // position where the first turn put it.
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(scroll->value(), scrolled);
  });
  EXPECT_FALSE(dialog.Execute());
}

TEST_F(SearchDialog, RebuildAndClearItemsDestroyEveryPanel) {
  // A repeated key: both panels are shown and both must go.
  Build({{"A", "A", 1}, {"Cost", "Cost", 2}, {"Cost", "Cost again", 3, {u"1"}}});
  // QPointer turns null when its widget is deleted, so the later isNull checks prove that the old
  // panels were destroyed and not merely hidden or detached; findChildren is used so that both
  // Cost panels are counted.
  std::vector<QPointer<TfmSearchItem>> old;
  for (TfmSearchItem* panel : dialog.findChildren<TfmSearchItem*>()) old.emplace_back(panel);
  ASSERT_EQ(old.size(), 3u);

  Build({{"X", "X", 3, {u"y"}}});
  for (const auto& panel : old) EXPECT_TRUE(panel.isNull());
  const QList<TfmSearchItem*> panels = dialog.findChildren<TfmSearchItem*>();
  ASSERT_EQ(panels.size(), 1);
  EXPECT_EQ(panels[0]->CheckBox()->text(), QStringLiteral("X"));

  // ClearItems removes both the panel widgets and the dialog's list of them.
  dialog.ClearItems();
  EXPECT_TRUE(dialog.findChildren<TfmSearchItem*>().isEmpty());
  EXPECT_TRUE(dialog.Items().empty());
}

TEST_F(SearchDialog, ChoiceListReadsTheParametersValuesInPlace) {
  // The values include an empty one and both "red" and "RED"; the row count must equal the
  // parameter's value count, so nothing is merged or dropped.
  Build({{"Color", "Color", 3, {u"red", u"Blue", u"", u"green", u"RED"}}});
  const std::vector<std::u16string_view>& values = params.Item(0)->Values();
  QComboBox* box = Panel(0)->ChoiceBox();
  auto* model = qobject_cast<TChoiceListModel*>(box->model());
  ASSERT_NE(model, nullptr);
  // The tester checks the model against the item-model rules as it is built and on later changes,
  // and stops the test at the first violation.
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(static_cast<std::size_t>(model->rowCount()), values.size());
  for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->itemText(i), Q(values[static_cast<std::size_t>(i)]));
}

}  // namespace
