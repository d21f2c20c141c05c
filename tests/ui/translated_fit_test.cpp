// Every text of the window fits its control in each of the game's languages: the captions, the
// counter, the instruction in both modes, the help text, the status line and the move list of
// a solved 10 x 10 board, measured with the control's own font. English is held to the same
// rooms: none of its texts runs over, so no control is allowed more.
#include "Catalogue.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "Language.h"
#include "Translation.h"
#include "UiTestSupport.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The window with the replay's pauses left out: a solve of 10 x 10 takes no time.
class TQuickForm final : public TForm1 {
public:
    void Sleep(std::int32_t /*milliseconds*/) override {}
};

// One text in one control: the pixels it needs and those the control gives it.
struct TFit {
    std::string Control;
    QString Text;
    int Needed;
    int Room;
};

// The room a button gives its caption: its contents less the style's margin around the text.
int ButtonRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QStyle& style = *button.style();
    return style.subElementRect(QStyle::SE_PushButtonContents, &option, &button).width() -
           style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
}

void MeasureButton(std::vector<TFit>& fits, const char* name, const QPushButton& button) {
    fits.push_back({name, button.text(),
                    QFontMetrics(button.font()).horizontalAdvance(button.text()),
                    ButtonRoom(button)});
}

// A wrapping label, line by line: no line wider than the label even where it breaks at blanks
// (a word too long for it is not broken), and all of them within its height.
void MeasureWrappingLabel(std::vector<TFit>& fits, const char* name, const QLabel& label) {
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    for (const QString& line : label.text().split(QLatin1Char('\n'))) {
        const QRect used =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, line);
        fits.push_back({name, line, used.width(), room.width()});
    }
    const QRect all =
        metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label.text());
    fits.push_back({std::string(name) + " height", label.text(), all.height(), room.height()});
}

// A one-line label: its text within its contents.
void MeasureLabel(std::vector<TFit>& fits, const char* name, const QLabel& label, int room) {
    fits.push_back(
        {name, label.text(), QFontMetrics(label.font()).horizontalAdvance(label.text()), room});
}

// The help text: each line within the viewport, blanks at its end aside, as the box breaks
// lines only at blanks; and all of them within its height, as it has no scroll bar.
void MeasureHelp(std::vector<TFit>& fits, const QPlainTextEdit& memo) {
    const QFontMetrics metrics(memo.font());
    const int margin = static_cast<int>(memo.document()->documentMargin());
    const int room = memo.viewport()->width() - 2 * margin;
    const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        fits.push_back({"Memo1", line, metrics.horizontalAdvance(line.trimmed()), room});
    }
    fits.push_back({"Memo1 height", memo.toPlainText(),
                    static_cast<int>(lines.size()) * metrics.lineSpacing(),
                    memo.viewport()->height() - 2 * margin});
}

// The move list's lines within the viewport, less the margin an item keeps about its text: those
// it shows, and the widest any solve up to 99 moves can show, whichever board it solved (the
// digits of this font are all as wide).
void MeasureList(std::vector<TFit>& fits, const QListWidget& list) {
    const QFontMetrics metrics(list.font());
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.viewport()->width() - 2 * margin;
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        lines.append(list.item(i)->text());
    }
    for (const std::string& widest :
         {GameTexts::SolvedIn(88),
          GameTexts::MoveLine(88, TBoard::MaxSize - 1, TBoard::MaxSize - 1)}) {
        lines.append(QString::fromStdString(widest));
    }
    for (const QString& line : lines) {
        fits.push_back({"ListBox1", line, metrics.horizontalAdvance(line), room});
    }
}

// Every text the window shows in the language in use, at the moments it shows it.
std::vector<TFit> MeasureWindow() {
    TQuickForm form;
    form.move(0, 0);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    std::vector<TFit> fits;

    for (const auto& [name, button] :
         {std::pair{"NewBoardBtn", form.NewBoardBtn}, std::pair{"ResetBtn", form.ResetBtn},
          std::pair{"New2Btn", form.New2Btn}, std::pair{"SolveBtn", form.SolveBtn}}) {
        MeasureButton(fits, name, *button);
    }
    // The size label sizes itself to its text: its room runs to the box beside it.
    MeasureLabel(fits, "Label1", *form.Label1, form.SizeEdit->x() - form.Label1->x());
    MeasureWrappingLabel(fits, "Instruction", *form.Instruction);
    MeasureButton(fits, "ModeBtn", *form.ModeBtn);
    MeasureHelp(fits, *form.Memo1);
    // The status line is centred across the bar: it must clear the size grip at either end.
    const auto* panel = form.StatusBar1->findChild<QLabel*>();
    const auto* grip = form.StatusBar1->findChild<QSizeGrip*>();
    EXPECT_NE(panel, nullptr);
    EXPECT_NE(grip, nullptr);
    if (panel != nullptr && grip != nullptr) {
        MeasureLabel(fits, "StatusBar1", *panel,
                     panel->contentsRect().width() - 2 * grip->sizeHint().width());
    }

    // The counter, at start, after one move and with two digits. It sizes itself to its text:
    // its room is the column of the move list below it.
    const QRect list = form.ListBox1->geometry();
    const int counterRoom = list.x() + list.width() - form.MovesLbl->x();
    MeasureLabel(fits, "MovesLbl", *form.MovesLbl, counterRoom);
    QTest::mouseClick(form.DrawGrid1, Qt::LeftButton, {}, CellCentre(1, 1));
    MeasureLabel(fits, "MovesLbl", *form.MovesLbl, counterRoom);
    for (int click = 0; click < 11; ++click) {
        QTest::mouseClick(form.DrawGrid1, Qt::LeftButton, {}, CellCentre(click % 4, 2));
    }
    EXPECT_EQ(form.MovesLbl->text().toStdString(), GameTexts::MovesCaption(12));
    MeasureLabel(fits, "MovesLbl", *form.MovesLbl, counterRoom);

    // Build mode: its three lines of instruction and the other caption of the mode button.
    QTest::mouseClick(form.ModeBtn, Qt::LeftButton);
    EXPECT_TRUE(form.Game().InBuildMode());
    MeasureWrappingLabel(fits, "Instruction", *form.Instruction);
    MeasureButton(fits, "ModeBtn", *form.ModeBtn);
    QTest::mouseClick(form.ModeBtn, Qt::LeftButton);

    // The move list of a solve of the largest board, the longest it gets.
    form.SizeEdit->SetValue(TBoard::MaxSize);
    QTest::mouseClick(form.SolveBtn, Qt::LeftButton);
    EXPECT_GT(form.ListBox1->count(), 1);
    MeasureList(fits, *form.ListBox1);
    return fits;
}

std::optional<TCatalogue> ReadCatalogue(const std::string& language) {
    const std::filesystem::path path =
        std::filesystem::path(OBVERSO_CATALOGUE_DIR) / (language + ".cat");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TCatalogue::Read(bytes);
}

class TranslatedFitTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { Translation::Use(nullptr); }
};

TEST_P(TranslatedFitTest, EveryTextFitsItsControl) {
    const std::string& language = GetParam();
    std::optional<TCatalogue> catalogue;
    if (language != "en") {
        catalogue = ReadCatalogue(language);
        ASSERT_TRUE(catalogue) << "no catalogue reads for " << language;
        Translation::Use(&*catalogue);
    }
    const std::vector<TFit> fits = MeasureWindow();
    ASSERT_FALSE(fits.empty());
    for (const TFit& fit : fits) {
        EXPECT_LE(fit.Needed, fit.Room)
            << language << ": " << fit.Control << " \"" << fit.Text.toStdString() << "\" needs "
            << fit.Needed << " px, has " << fit.Room << " px";
    }
}

std::vector<std::string> Languages() {
    std::vector<std::string> languages{"en"};
    languages.insert(languages.end(), GameLanguages().begin(), GameLanguages().end());
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedFitTest, ::testing::ValuesIn(Languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace
