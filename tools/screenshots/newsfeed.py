"""The local HTTPS news feed the news pictures need: tools/news-fixture serving one picture entry."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


class NewsFeed:
    def __init__(self, fixture, media):
        self.folder = tempfile.mkdtemp(prefix="shots-feed-")
        root, state = os.path.join(self.folder, "served"), os.path.join(self.folder, "state")
        os.makedirs(root)
        shutil.copy(os.path.join(media, "bricks.png"), root)
        self.process = subprocess.Popen([sys.executable, fixture, "--root", root, "--state", state],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        ready = os.path.join(state, "ready.json")  # put in place by a rename, so whole once there
        # Only a guard against a fixture that never comes up: the first start makes certificates.
        give_up = time.monotonic() + 60
        while not os.path.exists(ready):
            if self.process.poll() is not None or time.monotonic() > give_up:
                self.close()
                raise SystemExit("make-screenshots: the news fixture did not come up (python3 and openssl are needed)")
            time.sleep(0.05)
        with open(ready) as f:
            facts = json.load(f)
        self.ca_file, url = facts["caFile"], facts["url"].rstrip("/")
        self.url = url + "/news.xml"
        with open(os.path.join(root, "news.xml"), "w") as f:
            f.write("<news><item><id>shots1</id><type>news</type><platform>android</platform>"
                    f"<language>eng</language><picture>{url}/bricks.png</picture>"
                    "<link>https://brickfire.example/news/1</link></item></news>")

    def arguments(self):
        return ["--ca-file", self.ca_file, "--http-settle", "--set", "urlLink=" + self.url]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
