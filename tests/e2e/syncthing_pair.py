"""Two real Syncthing instances on 127.0.0.1 that keep one folder in sync
between two places, as two computers' sync service would.

Each instance gets a temporary home with its own keys (`syncthing
generate`), a config.xml written here: loopback listen and GUI addresses on
free ports, no global discovery, relays, NAT traversal, local announce,
usage reporting or browser, the other instance as its only device, and one
shared folder watched for changes. Only the first instance dials the
second: when both dial at once, as they do at a resume, each can drop the
other's half-made connection for tens of seconds. The link between them is
paused and resumed through the REST API.

    with SyncthingPair(folder_a, folder_b) as pair:
        pair.wait_connected()
        pair.pause(); ...; pair.resume()
"""

import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request
from xml.sax.saxutils import escape

FOLDER_ID = "stashwick-share"
LOOPBACK = "127.0.0.1"


def free_port():
    with socket.socket() as probe:
        probe.bind((LOOPBACK, 0))
        return probe.getsockname()[1]


def config_xml(own_id, other_id, folder, listen_port, gui_port, api_key):
    devices = "".join(f'<device id="{device}" introducedBy=""></device>' for device in (own_id, other_id))
    return f"""<configuration version="36">
    <folder id="{FOLDER_ID}" label="Stashwick" path="{escape(folder)}" type="sendreceive"
            rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="true">
        {devices}
        <minDiskFree unit="%">0</minDiskFree>
        <markerName>.stfolder</markerName>
    </folder>
    <device id="{other_id}" name="peer" compression="metadata" introducer="false">
        <address>{{other_address}}</address>
        <paused>false</paused>
    </device>
    <gui enabled="true" tls="false">
        <address>{LOOPBACK}:{gui_port}</address>
        <apikey>{api_key}</apikey>
    </gui>
    <options>
        <listenAddress>tcp://{LOOPBACK}:{listen_port}</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <progressUpdateIntervalS>1</progressUpdateIntervalS>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
"""


class Instance:
    """One Syncthing with its home, ports and key; started by start()."""

    def __init__(self, home, folder):
        self.home = home
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        generated = subprocess.run(["syncthing", "generate", f"--home={home}", "--no-default-folder"],
                                   capture_output=True, text=True, timeout=60, check=True)
        self.device_id = re.search(r"Device ID: (\S+)", generated.stdout + generated.stderr).group(1)
        self.listen_port = free_port()
        self.gui_port = free_port()
        self.api_key = os.urandom(16).hex()
        self.process = None
        self.log = None

    def configure(self, other, dials):
        # "dynamic" with discovery off: this instance waits for the other to dial.
        address = f"tcp://{LOOPBACK}:{other.listen_port}" if dials else "dynamic"
        text = config_xml(self.device_id, other.device_id, self.folder, self.listen_port, self.gui_port,
                          self.api_key).replace("{other_address}", address)
        with open(os.path.join(self.home, "config.xml"), "w", encoding="utf-8") as config:
            config.write(text)

    def start(self):
        environment = dict(os.environ, STNOUPGRADE="1", STNODEFAULTFOLDER="1", STNORESTART="1")
        self.log = open(os.path.join(self.home, "syncthing.log"), "wb")
        self.process = subprocess.Popen(
            ["syncthing", "serve", f"--home={self.home}", "--no-browser", "--no-restart", "--no-upgrade",
             f"--gui-address={LOOPBACK}:{self.gui_port}", f"--gui-apikey={self.api_key}"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT, env=environment)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=20)
        if self.log:
            self.log.close()

    def rest(self, path, method="GET"):
        request = urllib.request.Request(f"http://{LOOPBACK}:{self.gui_port}{path}", method=method,
                                         headers={"X-API-Key": self.api_key})
        with urllib.request.urlopen(request, timeout=10) as answer:
            body = answer.read()
        return json.loads(body) if body.strip() else None

    def try_rest(self, path):
        try:
            return self.rest(path)
        except OSError:
            return None

    def log_tail(self, lines=20):
        try:
            with open(os.path.join(self.home, "syncthing.log"), encoding="utf-8", errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""


class SyncthingPair:
    """Two instances keeping folder_a and folder_b the same."""

    def __init__(self, folder_a, folder_b):
        self.root = tempfile.mkdtemp(prefix="stw-syncthing-")
        self.a = Instance(os.path.join(self.root, "a"), folder_a)
        self.b = Instance(os.path.join(self.root, "b"), folder_b)
        self.a.configure(self.b, dials=True)
        self.b.configure(self.a, dials=False)

    def __enter__(self):
        try:
            for instance in (self.a, self.b):
                instance.start()
            for instance in (self.a, self.b):
                self._wait(lambda i=instance: i.try_rest("/rest/system/ping"), 60, "Syncthing's REST API")
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        for instance in (self.a, self.b):
            instance.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def _wait(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate():
                return
            time.sleep(0.2)
        raise AssertionError(f"timed out waiting for {what}\n--- a:\n{self.a.log_tail()}\n--- b:\n{self.b.log_tail()}")

    def connected(self):
        answer = self.a.try_rest("/rest/system/connections")
        return bool(answer and answer["connections"].get(self.b.device_id, {}).get("connected"))

    def wait_connected(self, timeout=60):
        self._wait(self.connected, timeout, "the two instances to connect")

    def pause(self):
        """Cuts the link: each side pauses the other device."""
        self.a.rest(f"/rest/system/pause?device={self.b.device_id}", method="POST")
        self.b.rest(f"/rest/system/pause?device={self.a.device_id}", method="POST")
        self._wait(lambda: not self.connected(), 30, "the link to go down")

    def resume(self):
        self.a.rest(f"/rest/system/resume?device={self.b.device_id}", method="POST")
        self.b.rest(f"/rest/system/resume?device={self.a.device_id}", method="POST")
        self.wait_connected()

    def rescan(self):
        """Asks both sides to look at their folders now rather than at the
        watcher's next batch."""
        for instance in (self.a, self.b):
            instance.rest(f"/rest/db/scan?folder={FOLDER_ID}", method="POST")
