#pragma once

#include "MprisState.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QObject>

#include <functional>

namespace ovantis {

class PlaybackEngine;
class VideoProcedures;

// The player on the session bus as a freedesktop media player, so media keys, desktop
// panels and playerctl control it. Calls become requests that the playback timer carries
// out, as the tray menu's are; after each tick the properties that changed are announced.
class MprisService : public QObject {
    Q_OBJECT
public:
    MprisService(PlaybackEngine& engine, VideoProcedures& video, std::function<int()> volumeSlider, QString settingsFile);
    ~MprisService() override;

    // Takes a name on the session bus; false where there is no session bus.
    bool Register();
    QString BusName() const { return busName_; }

    // After each tick of the playback timer.
    void Follow();

    // The calls, as the bus delivers them.
    void Raise();
    void Quit();
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);
    qlonglong Position() const;
    QStringList SupportedMimeTypes() const;
    double Volume() const;
    void SetVolume(double volume);
    const MprisState& State() const { return state_; }

signals:
    void Seeked(qlonglong position);

private:
    void Announce(const QVariantMap& changed);

    PlaybackEngine& engine_;
    VideoProcedures& video_;
    std::function<int()> volumeSlider_;
    QString settingsFile_;
    QString busName_;
    MprisState state_;
    int heldMetadataTicks_ = 0;
};

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    explicit MprisRootAdaptor(MprisService* service);
    QString Identity() const { return QStringLiteral("Ovantis"); }
    // The installed desktop entry's name, without ".desktop".
    QString DesktopEntry() const;
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const;
public slots:
    void Raise() { service_->Raise(); }
    void Quit() { service_->Quit(); }

private:
    MprisService* service_;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
public:
    explicit MprisPlayerAdaptor(MprisService* service);
    QString PlaybackStatus() const { return service_->State().playbackStatus; }
    QVariantMap Metadata() const { return service_->State().metadata; }
    qlonglong Position() const { return service_->Position(); }
    double Volume() const { return service_->Volume(); }
    void SetVolume(double volume) { service_->SetVolume(volume); }
    double Rate() const { return 1.0; }
    // One speed only; a rate of 0 asks for a pause, as the interface says.
    void SetRate(double rate)
    {
        if (rate == 0.0)
            service_->Pause();
    }
    bool CanGoNext() const { return service_->State().canGoNext; }
    bool CanGoPrevious() const { return service_->State().canGoPrevious; }
    bool CanPlay() const { return service_->State().canPlay; }
    bool CanPause() const { return service_->State().canPause; }
    bool CanSeek() const { return service_->State().canSeek; }
    bool CanControl() const { return true; }
public slots:
    void Play() { service_->Play(); }
    void Pause() { service_->Pause(); }
    void PlayPause() { service_->PlayPause(); }
    void Stop() { service_->Stop(); }
    void Next() { service_->Next(); }
    void Previous() { service_->Previous(); }
    void Seek(qlonglong Offset) { service_->Seek(Offset); }
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) { service_->SetPosition(TrackId, Position); }
    void OpenUri(const QString& Uri) { service_->OpenUri(Uri); }
signals:
    void Seeked(qlonglong Position);

private:
    MprisService* service_;
};

} // namespace ovantis
