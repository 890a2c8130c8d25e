#pragma once

#include "workbench/NotificationCenter.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Keeps pending requests by identifier, as the system does, and leaves authorization
// requests unanswered until the test answers them.
class FakeNotificationCenter : public NotificationCenter {
public:
    void requestAuthorization(std::function<void(Authorization)> answer) override
    {
        ++m_authorizationRequests;
        m_answers.push_back(std::move(answer));
    }

    void add(const NotificationRequest& request, std::function<void()> failed) override
    {
        m_added.push_back(request);
        m_pending[request.identifier] = request;
        m_failures[request.identifier] = std::move(failed);
    }

    void remove(const QStringList& identifiers) override
    {
        for (const QString& identifier : identifiers) {
            m_removed.append(identifier);
            m_pending.erase(identifier);
        }
    }

    // Answers the oldest authorization request still waiting.
    void answer(Authorization answer)
    {
        auto next = std::move(m_answers.front());
        m_answers.erase(m_answers.begin());
        next(answer);
    }

    // Reports that the request with the identifier could not be scheduled.
    void fail(const QString& identifier) { m_failures.at(identifier)(); }

    int authorizationRequests() const { return m_authorizationRequests; }
    std::size_t waitingAnswers() const { return m_answers.size(); }
    const std::map<QString, NotificationRequest>& pending() const { return m_pending; }
    std::optional<NotificationRequest> pendingRequest(const QString& identifier) const
    {
        const auto entry = m_pending.find(identifier);
        return entry == m_pending.end() ? std::nullopt : std::optional(entry->second);
    }

    // Every add and remove since the last look, which clears them.
    std::vector<NotificationRequest> takeAdded() { return std::exchange(m_added, {}); }
    QStringList takeRemoved() { return std::exchange(m_removed, {}); }

private:
    int m_authorizationRequests = 0;
    std::vector<std::function<void(Authorization)>> m_answers;
    std::map<QString, NotificationRequest> m_pending;
    std::map<QString, std::function<void()>> m_failures;
    std::vector<NotificationRequest> m_added;
    QStringList m_removed;
};
