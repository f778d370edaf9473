/*
 * Connects the application object to Qt. InstallQtPlatform stores two things on it: a message loop
 * that builds a TFormView over the main form and runs QApplication::exec, and an exception
 * presenter that calls ShowErrorBox. ChooseFileToOpen is a read-only Qt open dialog that returns
 * the chosen name in the file system's byte encoding.
 */
#include "QtPlatform.h"

#include "FormView.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

namespace {

constexpr const char *kDesktopId = "io.github.kestro.KestroRead";

} // namespace

void InstallQtPlatform(
    TApplication &application, std::optional<std::string> fileToOpen, std::string soundSet)
{
    QApplication::setWindowIcon(QIcon(":/icons/kestro-read.png"));
    QGuiApplication::setDesktopFileName(kDesktopId);
    // The lambda keeps its own copies of the file name and sound set, so they outlive this call
    // until the stored loop runs.
    application.SetMessageLoop([fileToOpen, soundSet](TForm &mainForm) {
        RunMessageLoop(mainForm, fileToOpen, soundSet);
    });
    application.SetExceptionPresenter(ShowErrorBox);
}

void RunMessageLoop(
    TForm &mainForm, const std::optional<std::string> &fileToOpen, const std::string &soundSet)
{
    TFormView view(mainForm);
    view.SetSoundSet(soundSet);
    view.show();
    // The file is queued rather than loaded here, so it is read once the event loop runs and an
    // error box can appear over the window.
    if (fileToOpen)
        view.OpenFileLater(*fileToOpen);
    QApplication::exec();
}

void ShowErrorBox(const std::string &title, const std::string &text)
{
    // A window still on its way to the screen, as at start-up, is not active yet.
    QWidget *over = QApplication::activeWindow();
    // When no window is active, the first visible main form window is used; the break ends the
    // scan as soon as one is known, including when a window was active from the start.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (over)
            break;
        if (qobject_cast<TFormView *>(window) && window->isVisible())
            over = window;
    }
    // The title comes from the executable's file name; the message may hold a file's name.
    QMessageBox box(QMessageBox::Critical, QFile::decodeName(QByteArray::fromStdString(title)),
        QString::fromLocal8Bit(QByteArray::fromStdString(text)), QMessageBox::Ok, over);
    // Plain text stops a file name that holds markup characters from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<std::string> ChooseFileToOpen(QWidget *parent, const std::string &lastFile)
{
    QFileDialog dialog(parent);
    // The desktop's own dialog could not be kept from changing the file system.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // When the last file is empty, or its folder no longer exists, the dialog stays in its default
    // folder.
    if (!lastFile.empty()) {
        const QFileInfo last(QFile::decodeName(QByteArray::fromStdString(lastFile)));
        if (last.absoluteDir().exists()) {
            dialog.setDirectory(last.absoluteDir());
            dialog.selectFile(last.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // QFile::encodeName turns the name back into bytes, the inverse of the decodeName used for
    // lastFile.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}
