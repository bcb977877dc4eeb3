/*
 * Builds the editor's main window, which holds document windows in one area and shares a menu bar,
 * a tool bar, a paragraph bar and a status bar among them. Menu items and tool buttons act on
 * whichever document window is active when they are triggered. The menu bar, the "&Window" list
 * and the enabling of the buttons are rebuilt when the active window changes, a window opens or
 * closes, or a caption changes. While a window closes, m_closing hides it from EditForms and
 * ActiveEditForm so the rebuilds already leave it out.
 */
#include "MDIFrame.h"
#include "FileIO.h"
#include "HeaderProp.h"
#include "MDIEdit.h"

#include "Guard.h"
#include "TextControl.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The frame that onActive and the paragraph bar look up at click time; it must point at the frame
// before any tool button or paragraph bar action is triggered.
TFrameForm *FrameForm = nullptr;

// The hint serves as both tool tip and button text. A missing theme icon falls back to the style's
// standard file icon, and the button is appended to ToolBar1 in call order.
QToolButton *TFrameForm::tool(const char *name, const QString &hint, const char *icon, std::function<void()> action)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(hint);
    button->setIcon(QIcon::fromTheme(icon, style()->standardIcon(QStyle::SP_FileIcon)));
    ui::connectGuarded(button, &QToolButton::clicked, this, [action](auto &&...) { action(); });
    ToolBar1->addWidget(button);
    return button;
}

namespace {
// The slot ignores the triggered signal's argument and just runs action, with context as the
// receiver.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption, QObject *context, std::function<void()> action)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    ui::connectGuarded(a, &QAction::triggered, context, [action](auto &&...) { action(); });
    return a;
}

// Runs fn on the active document, when there is one.
std::function<void()> onActive(std::function<void(TEditForm *)> fn)
{
    // The active window is looked up on each trigger, not when the function is built, so one
    // button serves whichever document is active; without a document, nothing happens.
    return [fn] {
        if (TEditForm *form = FrameForm->ActiveEditForm())
            fn(form);
    };
}
} // namespace

TFrameForm::TFrameForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("FrameForm");
    setWindowTitle("TX Text Control - MDI Demo");
    setWindowFlags(Qt::Window);
    resize(800, 600);
    // Element 0 is the program itself, so only the file arguments remain for FormShow.
    Arguments = QCoreApplication::arguments().mid(1);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    File1 = new QMenu("&File", this);
    File1->setObjectName("File1");
    New1 = menuItem(File1, "New1", "&New", this, [this] { New(); });
    Open1 = menuItem(File1, "Open1", "&Open...", this, [] { OpenDoc(); });
    Exit1 = menuItem(File1, "Exit1", "E&xit", this, [this] { Close(); });
    Window1 = new QMenu("&Window", this);
    Window1->setObjectName("Window1");
    Cascade1 = menuItem(Window1, "Cascade1", "&Cascade", this, [this] { ClientArea->cascadeSubWindows(); });
    TileHorizontal1 = menuItem(Window1, "TileHorizontal1", "&Tile Horizontal", this, [this] { TileHorizontal1Click(); });
    TileVertical1 = menuItem(Window1, "TileVertical1", "Tile &Vertical", this, [this] { TileVertical1Click(); });
    Arrange1 = menuItem(Window1, "Arrange1", "&Arrange", this, [this] { Arrange1Click(); });
    Window1->addSeparator();
    Help1 = new QMenu("&?", this);
    Help1->setObjectName("Help1");
    Aboutthisdemo1 = Help1->addAction("About this demo");
    Aboutthisdemo1->setObjectName("Aboutthisdemo1");

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName("ToolBar1");
    btnNew = tool("btnNew", "New", "document-new", [this] { New(); });
    btnOpen = tool("btnOpen", "Open", "document-open", [] { OpenDoc(); });
    btnSave = tool("btnSave", "Save", "document-save", [] { SaveActiveDoc(); });
    // The document actions below go through onActive because the frame's tool bar outlives every
    // document window.
    btnPrint = tool("btnPrint", "Print", "document-print", onActive([](TEditForm *f) { f->Print1Click(); }));
    btnPreview = tool("btnPreview", "Print Preview", "document-print-preview",
                      onActive([](TEditForm *f) { f->PrintPreview1Click(); }));
    btnCut = tool("btnCut", "Cut", "edit-cut", onActive([](TEditForm *f) { f->TX->Clip(1); }));
    btnCopy = tool("btnCopy", "Copy", "edit-copy", onActive([](TEditForm *f) { f->TX->Clip(2); }));
    btnPaste = tool("btnPaste", "Paste", "edit-paste", onActive([](TEditForm *f) { f->TX->Clip(3); }));
    btnUndo = tool("btnUndo", "Undo", "edit-undo", onActive([](TEditForm *f) { f->TX->Undo(); }));
    btnRedo = tool("btnRedo", "Redo", "edit-redo", onActive([](TEditForm *f) { f->TX->Redo(); }));
    btnFind = tool("btnFind", "Find", "edit-find", onActive([](TEditForm *f) { f->FindReplace(1); }));
    // The header and footer buttons come alive while a header or footer is edited.
    btnHFProp = tool("btnHFProp", "Header/Footer Properties", "", onActive([](TEditForm *f) {
        // Only a confirmed dialog marks the document changed, lays out the window again and
        // refreshes the header and footer buttons.
        frmHeaderProp->ShowDlg(f->TX);
        if (frmHeaderProp->modalResult() == ui::mrOk) {
            f->dirty = true;
            f->LayoutWindow();
            FrameForm->HeaderFooterButtons();
        }
    }));
    btnHFSwitch = tool("btnHFSwitch", "Switch between header and footer", "",
                       onActive([](TEditForm *f) { f->HeaderFooterSwitch(); }));
    btnHFFirstpage = tool("btnHFFirstpage", "Go to first page header of footer", "",
                          onActive([](TEditForm *f) { f->HeaderFooterFirstPage(); }));
    btnHFDefault = tool("btnHFDefault", "Go to default header or footer", "",
                        onActive([](TEditForm *f) { f->HeaderFooterDefault(); }));

    // The paragraph bar: alignment and character style of the active document's selection.
    TXButtonBar1 = new QToolBar;
    TXButtonBar1->setObjectName("TXButtonBar1");
    // The action captions come from the first element of each pair; the second is the alignment
    // passed to SetAlignment.
    const std::pair<const char *, int> aligns[] = {{"Links", text::TextControl::AlignLeft},
                                                   {"Zentriert", text::TextControl::AlignCenter},
                                                   {"Rechts", text::TextControl::AlignRight},
                                                   {"Blocksatz", text::TextControl::AlignJustify}};
    for (const auto &[caption, align] : aligns)
        ui::connectGuarded(TXButtonBar1->addAction(caption), &QAction::triggered, this,
                           [a = align](auto &&...) { onActive([a](TEditForm *f) { f->TX->SetAlignment(a); })(); });
    const std::pair<const char *, QTextFormat::Property> styles[] = {
        {"F", QTextFormat::FontWeight}, {"K", QTextFormat::FontItalic}, {"U", QTextFormat::FontUnderline}};
    for (const auto &[caption, property] : styles)
        ui::connectGuarded(TXButtonBar1->addAction(caption), &QAction::triggered, this, [p = property](auto &&...) {
            onActive([p](TEditForm *f) {
                QTextCharFormat format;
                // Font weight takes a weight value (bold), while italic and underline take a plain
                // true.
                format.setProperty(p, p == QTextFormat::FontWeight ? QVariant(int(QFont::Bold)) : QVariant(true));
                f->TX->MergeCharFormat(format);
            })();
        });

    TXStatusBar1 = new QStatusBar;
    TXStatusBar1->setObjectName("TXStatusBar1");
    TXStatusBar1->setSizeGripEnabled(false);

    ClientArea = new QMdiArea;
    ClientArea->setObjectName("ClientArea");
    // Activation can switch to another document or to none, so the menus and the button states
    // follow the new active window.
    connect(ClientArea, &QMdiArea::subWindowActivated, this, [this] {
        ShowMenus(ActiveEditForm());
        PosChange();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    layout->addWidget(TXButtonBar1);
    layout->addWidget(ClientArea, 1);
    layout->addWidget(TXStatusBar1);
    // The frame starts with no document: bars hidden, only its own menus, and the document tool
    // buttons disabled.
    ShowDocumentBars(false);
    ShowMenus(nullptr);
    UpdateToolButtons(false);
}

void TFrameForm::FormShow()
{
    // Each argument gets its own window, and a failed read closes that window without the close
    // question. The format is chosen by the end of the upper-cased name: "notes.rtf" becomes
    // "NOTES.RTF" and is read as RTF, anything else in the editor's own format.
    CountClients = 0;
    for (const QString &name : Arguments) {
        TEditForm *form = New();
        if (!ReadDocFile(name, name.toUpper().endsWith("RTF") ? text::TextControl::Rtf : text::TextControl::OwnFormat,
                         false))
            form->CloseWithoutQuestion();
    }
    // Without arguments the frame opens one empty document.
    if (Arguments.isEmpty())
        New();
}

// Every document window closes, the last first; one that stays keeps the frame open.
void TFrameForm::FormClose(ui::CloseAction &action)
{
    const QList<TEditForm *> forms = EditForms();
    // The first window that refuses to close stops the loop and keeps the frame open, leaving the
    // windows closed so far closed.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (!(*it)->parentWidget()->close()) {
            action = ui::CloseAction::caNone;
            return;
        }
}

QList<TEditForm *> TFrameForm::EditForms() const
{
    QList<TEditForm *> forms;
    // Sub-windows whose widget is not a TEditForm are skipped, and so is the one being closed.
    for (QMdiSubWindow *sub : ClientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *form = qobject_cast<TEditForm *>(sub->widget()); form && form != m_closing)
            forms << form;
    return forms;
}

TEditForm *TFrameForm::ActiveEditForm() const
{
    QMdiSubWindow *sub = ClientArea->currentSubWindow();
    // The current sub-window may be missing or hold some other widget, and both give nullptr.
    auto *form = sub ? qobject_cast<TEditForm *>(sub->widget()) : nullptr;
    return form != m_closing ? form : nullptr;
}

void TFrameForm::Activate(TEditForm *form)
{
    ClientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
}

TEditForm *TFrameForm::New()
{
    ShowDocumentBars(true);
    auto *form = new TEditForm(this);
    connect(form, &QWidget::windowTitleChanged, this, &TFrameForm::UpdateWindowList);
    // The form becomes the sub-window's widget; with WA_DeleteOnClose, closing the sub-window
    // deletes it along with the form.
    QMdiSubWindow *sub = ClientArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(500, 400);
    sub->show();
    // The new window is made active before the menus are swapped to its own, and its view gets the
    // focus so typing goes straight into the document.
    ClientArea->setActiveSubWindow(sub);
    ShowMenus(form);
    UpdateToolButtons(true);
    form->View->setFocus();
    return form;
}

void TFrameForm::ShowDocumentBars(bool show)
{
    Window1->menuAction()->setVisible(show);
    // Hiding leaves the tool bar visible, because New, Open and Save are still needed without a
    // document.
    TXButtonBar1->setVisible(show);
    TXStatusBar1->setVisible(show);
    if (show)
        ToolBar1->setVisible(true);
}

// The menu bar shows the active document's menus, else the frame's own.
void TFrameForm::ShowMenus(TEditForm *form)
{
    // Clearing only takes the menus off the bar; the menus themselves belong to the forms and the
    // frame and are added again below.
    MainMenu1->clear();
    const QList<QMenu *> menus = form ? form->Menus() : QList<QMenu *>{File1};
    for (QMenu *menu : menus)
        MainMenu1->addMenu(menu);
    MainMenu1->addMenu(Window1);
    MainMenu1->addMenu(Help1);
    // EditForms leaves out the closing window, so the "&Window" menu hides as the last document
    // closes.
    Window1->menuAction()->setVisible(!EditForms().isEmpty());
    UpdateWindowList();
}

// The "&Window" list: one item per document window, by its caption.
void TFrameForm::UpdateWindowList()
{
    // Window1 holds four fixed items and a separator, so its first five actions stay, and
    // everything from index 5 is a document item from an earlier call.
    const QList<QAction *> old = Window1->actions().mid(5);
    for (QAction *a : old)
        Window1->removeAction(a), a->deleteLater();
    // Items follow creation order and capture the form itself, so an item activates its window
    // even after the captions change.
    for (TEditForm *doc : EditForms())
        menuItem(Window1, "", doc->windowTitle(), this, [this, doc] { Activate(doc); });
}

void TFrameForm::UpdateToolButtons(bool bEnable)
{
    // Undo, redo, New, Open and the header and footer buttons are not in this list; PosChange runs
    // afterwards because it sets cut and copy again from the active document.
    for (QToolButton *b : {btnSave, btnPrint, btnPreview, btnCut, btnCopy, btnPaste, btnFind})
        b->setEnabled(bEnable);
    PosChange();
}

void TFrameForm::HeaderFooterButtons()
{
    TEditForm *form = ActiveEditForm();
    const int part = form ? form->HeaderFooterActive : 0;
    const int parts = form ? form->TX->HeaderFooter() : 0;
    btnHFProp->setEnabled(part != 0);
    btnHFSwitch->setEnabled(part != 0);
    // The first-page button needs a bit shared between HeaderFooter() and 10, and an edited part
    // of 1 or 4.
    btnHFFirstpage->setEnabled((parts & 10) && (part == 1 || part == 4));
    // Dereferencing form here is safe only because part is 0 without a form, so the check on part
    // stops first.
    btnHFDefault->setEnabled((part == 2 || part == 8) && form->TX->CurrentPages() >= 2);
}

void TFrameForm::PosChange()
{
    TEditForm *form = ActiveEditForm();
    HeaderFooterButtons();
    // With no document, undo and redo turn off, and the code returns before cut, copy and the
    // status bar.
    btnUndo->setEnabled(form && form->TX->CanUndo() != 0);
    btnRedo->setEnabled(form && form->TX->CanRedo() != 0);
    if (!form)
        return;
    // Cut and copy both follow CanCopy.
    btnCut->setEnabled(form->TX->CanCopy());
    btnCopy->setEnabled(form->TX->CanCopy());
    const int pages = form->TX->CurrentPages();
    // A page count above 0 shows, for example, "Seiten: 3"; otherwise the control's own text is
    // shown.
    TXStatusBar1->showMessage(pages > 0 ? QString("Seiten: %1").arg(pages) : form->TX->PastTheRangeText());
}

void TFrameForm::EditFormClosed(TEditForm *form)
{
    // The window is still in ClientArea's list at this point, so m_closing keeps it out of
    // EditForms and ActiveEditForm during the rebuild and is cleared again afterwards.
    m_closing = form;
    if (EditForms().isEmpty()) {
        ShowDocumentBars(false);
        ShowMenus(nullptr);
        UpdateToolButtons(false);
    } else {
        ShowMenus(ActiveEditForm());
    }
    m_closing = nullptr;
}

// Windows one below the other, each the full width.
void TFrameForm::TileHorizontal1Click()
{
    const QList<TEditForm *> forms = EditForms();
    const QSize area = ClientArea->viewport()->size();
    for (int i = 0; i < forms.size(); ++i) {
        // Integer division rounds the height down: 3 windows in 400 pixels get 133 each, and the
        // last one ends at pixel 399.
        const int h = area.height() / forms.size();
        // Only a normal window takes the new geometry, so maximised and minimised windows are
        // restored first.
        forms[i]->parentWidget()->showNormal();
        forms[i]->parentWidget()->setGeometry(0, i * h, area.width(), h);
    }
}

// Windows side by side, each the full height.
void TFrameForm::TileVertical1Click()
{
    const QList<TEditForm *> forms = EditForms();
    const QSize area = ClientArea->viewport()->size();
    for (int i = 0; i < forms.size(); ++i) {
        const int w = area.width() / forms.size();
        forms[i]->parentWidget()->showNormal();
        forms[i]->parentWidget()->setGeometry(i * w, 0, w, area.height());
    }
}

// Minimised windows in a row along the bottom edge.
void TFrameForm::Arrange1Click()
{
    int x = 0;
    for (TEditForm *form : EditForms()) {
        QWidget *sub = form->parentWidget();
        // Windows that are not minimised keep their places and take no room in the row.
        if (!sub->isMinimized())
            continue;
        // The window's bottom edge sits on the viewport's bottom edge, and x moves on by each
        // window's width.
        sub->move(x, ClientArea->viewport()->height() - sub->height());
        x += sub->width();
    }
}
