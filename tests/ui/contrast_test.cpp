// Every text of the main window against the ground it is painted on, under a light and a dark
// desktop theme: WCAG's level AA, 4.5 : 1, measured on the painted pixels.
#include "Contrast.h"
#include "Form1.h"
#include "IntSpinBox.h"
#include "StatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(Contrast, RatiosAreWcags) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // WCAG's own examples: #767676 is the lightest grey on white that passes AA.
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor(0x77, 0x77, 0x77)), 4.48, 0.01);
    // Near-white on the help box's yellow: unreadable.
    EXPECT_LT(ContrastRatio(QColor(0xee, 0xee, 0xec), QColor(255, 255, 0)), 1.2);
}

TEST(Contrast, PaintedTextIsMeasuredWhereThePicturesDiffer) {
    QImage ground(8, 4, QImage::Format_RGB32);
    ground.fill(QColor(255, 255, 0));
    QImage text = ground;
    text.setPixelColor(2, 1, QColor(128, 128, 0)); // an edge of a glyph
    text.setPixelColor(3, 1, Qt::black);           // its solid middle
    const TPaintedText painted = MeasurePaintedText(text, ground);
    EXPECT_EQ(painted.Pixels, 2);
    EXPECT_EQ(painted.Ink, QColor(Qt::black));
    EXPECT_EQ(painted.Ground, QColor(255, 255, 0));
    EXPECT_NEAR(painted.Contrast, ContrastRatio(Qt::black, QColor(255, 255, 0)), 1e-9);
    EXPECT_EQ(MeasurePaintedText(ground, ground).Pixels, 0);
}

// A desktop theme: a style and the palette it brings, or a palette of its own.
struct TTheme {
    const char* Name;
    const char* Style;
    std::function<QPalette(const QStyle&)> Palette;
};

std::ostream& operator<<(std::ostream& out, const TTheme& theme) {
    return out << theme.Name;
}

QPalette StandardPalette(const QStyle& style) {
    return style.standardPalette();
}

// A palette as a desktop gives one, the same in every colour group: its text and its grounds,
// and its selection. Its own pairs of text and ground meet AA.
QPalette ThemePalette(const QColor& window, const QColor& text, const QColor& base,
                      const QColor& button, const QColor& highlight) {
    QPalette palette(button, window);
    for (const auto& [role, color] : {std::pair{QPalette::Window, window},
                                      {QPalette::WindowText, text},
                                      {QPalette::Base, base},
                                      {QPalette::AlternateBase, window},
                                      {QPalette::Text, text},
                                      {QPalette::Button, button},
                                      {QPalette::ButtonText, text},
                                      {QPalette::Highlight, highlight},
                                      {QPalette::HighlightedText, QColor(Qt::white)},
                                      {QPalette::PlaceholderText, text},
                                      {QPalette::ToolTipBase, base},
                                      {QPalette::ToolTipText, text}}) {
        palette.setColor(role, color);
    }
    return palette;
}

QPalette LightPalette(const QStyle& /*style*/) {
    return ThemePalette(QColor(0xef, 0xef, 0xef), Qt::black, Qt::white, QColor(0xef, 0xef, 0xef),
                        QColor(0x1c, 0x5a, 0xa6));
}

QPalette DarkPalette(const QStyle& /*style*/) {
    return ThemePalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec),
                        QColor(0x2d, 0x2d, 0x2d), QColor(0x3b, 0x3b, 0x3b),
                        QColor(0x15, 0x53, 0x9e));
}

// The bar for a text under a theme: AA, or lower where the theme itself pairs a text and its
// ground more weakly: in its active colours, or in the inactive ones of a list and its
// selection, which Qt paints a view without the focus in. The window cannot be more readable
// than the theme without overriding it.
double ContrastBar(const QPalette& palette) {
    using TPair = std::pair<QPalette::ColorRole, QPalette::ColorRole>;
    const TPair text{QPalette::WindowText, QPalette::Window};
    const TPair view{QPalette::Text, QPalette::Base};
    const TPair button{QPalette::ButtonText, QPalette::Button};
    const TPair selection{QPalette::HighlightedText, QPalette::Highlight};
    double bar = 4.5;
    for (const auto& [group, pair] : {std::pair{QPalette::Active, text},
                                      {QPalette::Active, view},
                                      {QPalette::Active, button},
                                      {QPalette::Active, selection},
                                      {QPalette::Inactive, view},
                                      {QPalette::Inactive, selection}}) {
        bar = std::min(bar, ContrastRatio(palette.color(group, pair.first),
                                          palette.color(group, pair.second)));
    }
    return bar;
}

class ContrastTest : public ::testing::TestWithParam<TTheme> {
protected:
    void SetUp() override {
        Style = QStyleFactory::create(QString::fromLatin1(GetParam().Style));
        ASSERT_NE(Style, nullptr) << "no style " << GetParam().Style << " installed; have "
                                  << QStyleFactory::keys().join(QStringLiteral(", ")).toStdString();
        // Before the window exists, as a desktop theme is there before the game starts.
        QApplication::setStyle(Style);
        QApplication::setPalette(GetParam().Palette(*Style));
        Bar = ContrastBar(QApplication::palette());
        Form = std::make_unique<TForm1>();
        Form->move(0, 0);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        // A list with lines in it and one of them selected, as after "Auto Solve".
        for (const char* line : {"1 : 2,3", "2 : 1,1", "3 : 4,2"}) {
            Form->AddListBox1Line(line);
        }
        Form->SelectListBox1Line(0);
    }

    void TearDown() override {
        Form.reset();
        QApplication::setPalette(QPalette());
    }

    QStyle* Style = nullptr; // the application owns it
    double Bar = 4.5;
    std::unique_ptr<TForm1> Form;
};

// A place in the window where a control paints text, and how to take that text away.
struct TTextPlace {
    std::string Name;
    QWidget* Control;
    QRect Area; // in the control's coordinates
    std::function<void()> Blank;
};

// Under the light and the dark palette the bar is AA itself.
TEST(Contrast, TheLightAndTheDarkPaletteMeetAaThemselves) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(ContrastBar(LightPalette(*fusion)), 4.5);
    EXPECT_EQ(ContrastBar(DarkPalette(*fusion)), 4.5);
}

TEST_P(ContrastTest, EveryTextReachesLevelAaAgainstItsGround) {
    TForm1& form = *Form;
    const auto label = [](QLabel* l) { return [l] { l->setText(QString()); }; };
    const auto button = [](QPushButton* b) { return [b] { b->setText(QString()); }; };
    // Without raising a change, which the game would answer.
    const auto spin = [](TIntSpinBox* box) {
        return [box] {
            const QSignalBlocker blocker(box->LineEdit());
            box->LineEdit()->setText(QString());
        };
    };
    QWidget* listArea = form.ListBox1->viewport();
    auto* panel = form.StatusBar1->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    std::vector<TTextPlace> places = {
        {"help box", form.Memo1->viewport(), form.Memo1->viewport()->rect(),
         [&form] { form.Memo1->setPlainText(QString()); }},
        {"Instruction", form.Instruction, form.Instruction->rect(), label(form.Instruction)},
        {"Label1", form.Label1, form.Label1->rect(), label(form.Label1)},
        {"MovesLbl", form.MovesLbl, form.MovesLbl->rect(), label(form.MovesLbl)},
        {"selected list line", listArea, form.ListBox1->visualItemRect(form.ListBox1->item(0)),
         [&form] { form.ListBox1->item(0)->setText(QString()); }},
        {"list line", listArea, form.ListBox1->visualItemRect(form.ListBox1->item(1)),
         [&form] { form.ListBox1->item(1)->setText(QString()); }},
        {"status line", panel, panel->rect(), label(panel)},
        {"SizeEdit", form.SizeEdit->LineEdit(), form.SizeEdit->LineEdit()->rect(),
         spin(form.SizeEdit)},
        {"NbrMovesEdit", form.NbrMovesEdit->LineEdit(), form.NbrMovesEdit->LineEdit()->rect(),
         spin(form.NbrMovesEdit)},
    };
    for (QPushButton* b :
         {form.NewBoardBtn, form.ResetBtn, form.ModeBtn, form.New2Btn, form.SolveBtn}) {
        places.push_back({b->text().toStdString(), b, b->rect(), button(b)});
    }

    // The pictures come from the window, so each place shows exactly what the player sees.
    const auto picture = [&form](const TTextPlace& place) {
        return form
            .grab(QRect(place.Control->mapTo(&form, place.Area.topLeft()), place.Area.size()))
            .toImage();
    };
    std::vector<QImage> withText;
    withText.reserve(places.size());
    for (const TTextPlace& place : places) {
        withText.push_back(picture(place));
    }
    for (const TTextPlace& place : places) {
        place.Blank();
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].Name);
        const TPaintedText text = MeasurePaintedText(withText[i], picture(places[i]));
        // A few letters at the least; none at all would be a picture of nothing.
        EXPECT_GE(text.Pixels, 20);
        EXPECT_GE(text.Contrast, Bar) << "text " << text.Ink.name().toStdString() << " on "
                                      << text.Ground.name().toStdString();
        if (places[i].Control == form.Memo1->viewport()) {
            // Black, whatever the theme.
            EXPECT_EQ(text.Ink.name().toStdString(), "#000000");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ContrastTest,
                         ::testing::Values(TTheme{"Light", "Fusion", LightPalette},
                                           TTheme{"Dark", "Fusion", DarkPalette},
                                           TTheme{"FusionStandard", "Fusion", StandardPalette},
                                           TTheme{"Adwaita", "Adwaita", StandardPalette},
                                           TTheme{"AdwaitaDark", "Adwaita-Dark", StandardPalette}),
                         [](const ::testing::TestParamInfo<TTheme>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
