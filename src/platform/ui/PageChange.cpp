#include "PageChange.h"

#include "Action.h"
#include "Guard.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>

namespace ui {

namespace {

// Kept by the page control: the page shown last, and whether the program is showing one.
class PageWatch : public QObject {
public:
    PageWatch(QTabWidget *pages, std::function<bool(int)> changing, std::function<void(int)> change)
        : QObject(pages), m_pages(pages), m_shown(pages->currentIndex()), m_changing(std::move(changing)),
          m_change(std::move(change))
    {
        setObjectName(QStringLiteral("PageWatch"));
        connect(pages, &QTabWidget::currentChanged, this, &PageWatch::changed);
    }

    void select(int index)
    {
        m_fromProgram = true;
        m_pages->setCurrentIndex(index);
        m_fromProgram = false;
        m_shown = m_pages->currentIndex();
    }

    // The leaving step, and its writes stored: a commit refused later, at the end of the
    // user's action, would find the page changed already.
    bool leave(int from)
    {
        bool allowed = false;
        return guard([&] {
                   allowed = m_changing(from);
                   if (allowed)
                       db::storeNow();
               })
            && allowed;
    }

private:
    // Qt has changed the page already: it goes back while the leaving step runs, so that
    // the step sees the page it leaves, and forward again when the step allows it.
    void changed(int to)
    {
        if (m_fromProgram || to == m_shown)
            return;
        const int from = m_shown;
        show(from);
        const QPointer<QTabWidget> alive(m_pages);
        if (!leave(from) || !alive || m_shown != from)
            return;
        select(to);
        if (!guard([&] { m_change(to); }) && alive && m_shown == to)
            show(from);
    }

    // Shows index without a signal to anyone.
    void show(int index)
    {
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentIndex(index);
        m_shown = index;
    }

    QTabWidget *m_pages;
    int m_shown;
    bool m_fromProgram = false;
    std::function<bool(int)> m_changing;
    std::function<void(int)> m_change;
};

PageWatch *watchOf(QTabWidget *pages)
{
    return pages->findChild<PageWatch *>(QStringLiteral("PageWatch"), Qt::FindDirectChildrenOnly);
}

} // namespace

void onPageChange(QTabWidget *pages, std::function<bool(int from)> changing, std::function<void(int to)> change)
{
    new PageWatch(pages, std::move(changing), std::move(change));
}

bool leavePage(QTabWidget *pages)
{
    PageWatch *watch = watchOf(pages);
    return !watch || watch->leave(pages->currentIndex());
}

void selectPage(QTabWidget *pages, int index)
{
    if (PageWatch *watch = watchOf(pages))
        watch->select(index);
    else
        pages->setCurrentIndex(index);
}

} // namespace ui
