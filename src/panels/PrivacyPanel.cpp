#include "panels/PrivacyPanel.h"

#include "desk/Localized.h"
#include "kit/Decoration.h"
#include "kit/Fonts.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "scene/Palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVBoxLayout>

#include <array>

// A section's heading: its text wrapped at spaces, read by assistive technology as a
// heading named by the text. The label inside only draws it.
class SectionHeading final : public QWidget {
    Q_OBJECT
public:
    SectionHeading(const QString& text, QWidget* parent);

    [[nodiscard]] QString text() const { return m_label->text(); }

private:
    WrappedLabel* m_label;
};

namespace {

// The page's scroll area takes the column's minimum height as the least height of its
// content, and a wrapped label's minimum is its height at a few syllables' width, far
// taller than it is ever shown. Leaving the vertical minimum out lets the label's height
// follow from its width alone, so the page scrolls only as far as the text reaches.
void takeHeightFromWidth(QWidget* label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
}

class HeadingAccessible final : public QAccessibleWidget {
public:
    explicit HeadingAccessible(SectionHeading* heading) : QAccessibleWidget(heading, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const SectionHeading*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    // The drawing label is no separate item to read.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* headingFactory(const QString&, QObject* object)
{
    if (auto* heading = qobject_cast<SectionHeading*>(object))
        return new HeadingAccessible(heading);
    return nullptr;
}

struct Section {
    const char* heading;
    const char* paragraph;
};

constexpr std::array<Section, PrivacyPanel::kSectionCount> kSections{{
    {"개인정보 수집 및 이용",
     "다락별은 회원가입 없이 사용할 수 있어요. 개발자는 앱에서 개인정보를 수집하거나 외부로 전송하지 않아요. "
     "광고나 이용자 추적, 외부 분석 도구도 사용하지 않아요."},
    {"이 기기에 저장되는 정보",
     "책상 이름과 배치, 조립한 부품, 별사탕, 메모, 타이머와 설정은 이 기기에 저장돼요. "
     "앱은 이 정보를 다른 기기와 동기화하지 않아요."},
    {"알림과 이미지 공유",
     "허용한 경우에만 기기에서 타이머 종료 알림을 보내요. 시스템 설정에서 언제든 끌 수 있어요. "
     "책상 이미지를 저장하거나 공유하면 책상 이름이 포함된 파일이 선택한 위치나 앱으로 전달돼요."},
    {"보관 및 삭제",
     "메모는 메모 보드에서 지울 수 있고, 보관함에서 책상을 삭제하면 해당 책상과 메모가 함께 지워져요. "
     "나머지 기록은 기기의 앱 데이터를 삭제할 때까지 보관돼요. 직접 내보낸 파일이나 기기 백업은 별도로 관리해 주세요."},
    // There is no store page on this desktop; questions go to the project's issue board.
    {"문의", "개인정보 관련 문의는 다락별 프로젝트 페이지의 이슈 게시판에 남겨 주세요."},
}};

} // namespace

SectionHeading::SectionHeading(const QString& text, QWidget* parent)
    : QWidget(parent),
      m_label(new WrappedLabel(text, Type::heading.font(), Palette::ink, this))
{
    static const bool installed = [] {
        QAccessible::installFactory(headingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    m_label->setLineSpacing(PrivacyPanel::kLineSpacing);
    takeHeightFromWidth(m_label);
    Decoration::hideFromAccessibility(m_label);
    setAccessibleName(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

PrivacyPanel::PrivacyPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("privacyPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSectionSpacing);
    for (std::size_t index = 0; index < kSections.size(); ++index) {
        const QString number = QString::number(index + 1);
        auto* section = new QVBoxLayout;
        section->setSpacing(kHeadingSpacing);
        auto* heading = new SectionHeading(localized(kSections[index].heading), this);
        heading->setObjectName(QStringLiteral("heading-") + number);
        section->addWidget(heading);
        auto* paragraph = new WrappedLabel(localized(kSections[index].paragraph),
                                           Type::callout.font(), Palette::ink, this);
        paragraph->setObjectName(QStringLiteral("paragraph-") + number);
        paragraph->setLineSpacing(kLineSpacing);
        takeHeightFromWidth(paragraph);
        section->addWidget(paragraph);
        column->addLayout(section);
    }
}

#include "PrivacyPanel.moc"
