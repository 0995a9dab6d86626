#include "order_board/StartUp.h"

#include "platform/DialogService.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

namespace {

const QString kConnectFailed = QStringLiteral("Veritabanına bağlanılamadı");

// Passes everything to the installed dialogs except the connection failure, which it keeps.
class HoldConnectionFailure final : public DialogService {
public:
    explicit HoldConnectionFailure(DialogService& inner) : m_inner(inner) {}
    QString held;

    void message(MessageKind kind, const QString& text) override
    {
        if (text.startsWith(kConnectFailed)) {
            held = text;
            return;
        }
        m_inner.message(kind, text);
    }
    bool confirm(const QString& text) override { return m_inner.confirm(text); }
    YesNoCancel askYesNoCancel(const QString& text) override { return m_inner.askYesNoCancel(text); }
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial,
                                     bool password) override
    {
        return m_inner.inputText(caption, prompt, initial, password);
    }
    void showPleaseWait(const QString& text) override { m_inner.showPleaseWait(text); }
    void setPleaseWaitText(const QString& text) override { m_inner.setPleaseWaitText(text); }
    void hidePleaseWait() override { m_inner.hidePleaseWait(); }
    void pushWaitCursor() override { m_inner.pushWaitCursor(); }
    void popWaitCursor() override { m_inner.popWaitCursor(); }
    void showStatus(const QString& text) override { m_inner.showStatus(text); }
    void showException(const QString& text) override { m_inner.showException(text); }

private:
    DialogService& m_inner;
};

}  // namespace

void setOrderBoardIdentity()
{
    ProgramIniSection = QStringLiteral("POS");
    ProgramCode = QStringLiteral("ROVU");
    ModuleNo = 8;
}

QString RunBoardSessionStartUp(TFSDM& session)
{
    DialogService& installed = DialogService::current();
    HoldConnectionFailure holder(installed);
    DialogService::install(&holder);
    guarded([&session] { session.DataModuleCreate(); });
    DialogService::install(&installed);
    return holder.held;
}
