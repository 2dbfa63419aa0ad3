// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HttpTransfer.h"

#include "UpdateTexts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// Runs a GET through a small state machine. start() sets Busy and connects the reply's signals; a
// redirect or progress report may break a rule and lead to fail(), while onFinished() takes the
// body or reports a network error. The ways out of Busy meet in end(), which stops the deadline,
// stores the final state and emits ended(). Where a reply is aborted, it is disconnected first,
// because abort() itself emits finished().
HttpTransfer::HttpTransfer(QNetworkAccessManager* network, const QUrl& url, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_url(url)
{
}

HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        // Without this, abort() would call back into onFinished() on an object already being
        // destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpTransfer::start()
{
    m_state = State::Busy;
    m_body.clear();
    m_error.clear();
    QNetworkRequest request(m_url);
    // With this policy the reply waits at each redirect until redirectAllowed is emitted, which
    // gives onRedirected() the decision.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_inactivityMs);
    emit statusChanged(UpdateTexts::connecting(m_url.host()));
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::redirected, this, &HttpTransfer::onRedirected);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    armDeadline();
}

void HttpTransfer::setTimeLimit(int ms)
{
    m_timeLimitMs = ms;
    // Rearming restarts the single-shot timer, so a new limit counts from this call; before
    // start() the value is just stored.
    if (m_state == State::Busy)
        armDeadline();
}

void HttpTransfer::armDeadline()
{
    if (m_timeLimitMs <= 0) {
        if (m_deadline)
            m_deadline->stop();
        return;
    }
    if (!m_deadline) {
        m_deadline = new QTimer(this);
        m_deadline->setSingleShot(true);
        // Running out of time therefore ends as Canceled, with an empty errorText(), not as
        // Failed.
        connect(m_deadline, &QTimer::timeout, this, &HttpTransfer::cancel);
    }
    m_deadline->start(m_timeLimitMs);
}

void HttpTransfer::cancel()
{
    if (m_state != State::Busy)
        return;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    end(State::Canceled);
}

void HttpTransfer::onRedirected(const QUrl& target)
{
    // Only within the same server: another host could serve anything.
    const QUrl next = m_url.resolved(target);
    if (next.scheme() != m_url.scheme() || next.host() != m_url.host() || next.port(-1) != m_url.port(-1)) {
        fail(UpdateTexts::redirectRefused(next.toString()));
        return;
    }
    emit m_reply->redirectAllowed();
}

void HttpTransfer::onProgress(qint64 received, qint64 total)
{
    // A total of -1 means the length is unknown and never trips the limit; the received count
    // still does. A known total over the limit stops the transfer early. A limit of 0 turns the
    // check off.
    if (m_maxBytes > 0 && (received > m_maxBytes || total > m_maxBytes)) {
        fail(UpdateTexts::tooLarge(m_url.toString()));
        return;
    }
    emit statusChanged(UpdateTexts::loading(total, received));
    emit progress(received, total);
}

void HttpTransfer::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_state != State::Busy)
        return;
    reply->disconnect(this);
    reply->deleteLater();
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        end(State::Canceled);
        return;
    }
    m_body = reply->readAll();
    // Measured again on the bytes actually held, so the limit does not rest on progress reports
    // alone. A body of exactly m_maxBytes passes.
    if (m_maxBytes > 0 && m_body.size() > m_maxBytes) {
        m_body.clear();
        m_error = UpdateTexts::tooLarge(m_url.toString());
        end(State::Failed);
        return;
    }
    end(State::Finished);
}

void HttpTransfer::fail(const QString& text)
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_error = text;
    end(State::Failed);
}

void HttpTransfer::end(State state)
{
    if (m_deadline)
        m_deadline->stop();
    // Stored before the signals go out, so a listener that asks state() already sees the final
    // one.
    m_state = state;
    emit statusChanged(UpdateTexts::disconnected());
    emit ended(state);
}
