// Qt's own dialogs speak Danish once the application has installed Qt's translation: the labels
// of the file dialog and the standard buttons of a question.

#include "shell/qtdansk.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Tekst(const QWidget& parent, const char* navn)
{
    const auto* label = parent.findChild<QLabel*>(QString::fromLatin1(navn));
    return label ? label->text().toStdString() : std::string("<no label ") + navn + ">";
}

TEST(QtDansk, TheFileDialogsLabelsAndButtonsAreDanish)
{
    ASSERT_TRUE(InstallQtDansk());
    ASSERT_TRUE(InstallQtDansk());  // a second call keeps the one translation

    QFileDialog gem(nullptr, QStringLiteral("Gem som"));
    gem.setOption(QFileDialog::DontUseNativeDialog);
    gem.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(Tekst(gem, "lookInLabel"), "Kig i:");
    EXPECT_EQ(Tekst(gem, "fileNameLabel"), "&Filnavn:");
    EXPECT_EQ(Tekst(gem, "fileTypeLabel"), "Filer af type:");
    const auto* knapper = gem.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(knapper, nullptr);
    EXPECT_EQ(knapper->button(QDialogButtonBox::Save)->text().toStdString(), "&Gem");
    EXPECT_EQ(knapper->button(QDialogButtonBox::Cancel)->text().toStdString(), "Annuller");

    QMessageBox spoerg(QMessageBox::Question, QStringLiteral("Qemo3"), QStringLiteral("?"),
                       QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(spoerg.button(QMessageBox::Yes)->text().toStdString(), "&Ja");
    EXPECT_EQ(spoerg.button(QMessageBox::No)->text().toStdString(), "&Nej");
}

}  // namespace
