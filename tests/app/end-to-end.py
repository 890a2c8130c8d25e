"""The end-to-end run's three parts, called by end-to-end.sh:

  seed SHELF_FILE          writes the shelf the program starts from
  drive WORK OUT APP_PID   plays the user's session with real input events
  check WORK OUT           checks what the session left behind

The driver finds controls in the accessibility tree (each control's label is its
accessible name), takes their extents on the screen and clicks, drags and types there
with xdotool, so every event reaches the program the way a user's would. After each step
it writes a screenshot into OUT.
"""

import json
import os
import struct
import subprocess
import sys
import time
import uuid

DESK_ID = "6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7"
# Seconds between the Unix epoch and the shelf's reference date (2001-01-01).
REFERENCE = 978307200.0
# The seeded phase ends this long after the shelf is written.
PHASE_SECONDS = 20
STARS = 30
STARTER = ["case.0", "power.0", "board.0", "cpu.0", "memory.0", "ssd.0", "gpu.0", "fan.0"]


def seed(path):
    now = time.time() - REFERENCE
    desk = {
        "id": DESK_ID,
        "name": "나의 책상",
        "mood": 1,
        "components": [],
        # Only the clock: the seeded phase needs a timer or a clock to run and be noticed.
        "decor": {"clock": 0},
        "placementVersion": 3,
        "powered": False,
        "focus": {"mode": "work", "workMinutes": 25, "restMinutes": 5, "longMinutes": 15, "completed": 0,
                  "end": now + PHASE_SECONDS},
    }
    shelf = {
        "desks": [desk],
        "currentID": DESK_ID,
        "inventory": {"owned": STARTER, "stars": STARS, "fraction": 0, "totalTime": 0},
    }
    with open(path, "w", encoding="utf-8") as file:
        json.dump(shelf, file, ensure_ascii=False)


# ---- the accessibility tree -------------------------------------------------------------

class Failure(Exception):
    pass


def atspi():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


class Tree:
    def __init__(self, pid):
        self.Atspi = atspi()
        self.pid = pid

    def application(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            try:
                if child is not None and child.get_process_id() == self.pid:
                    return child
            except Exception:
                continue
        return None

    def nodes(self, root=None, showing_only=True):
        root = root or self.application()
        if root is None:
            return
        stack = [root]
        while stack:
            node = stack.pop()
            try:
                states = node.get_state_set()
                if showing_only and node.get_role() != self.Atspi.Role.APPLICATION and \
                        not states.contains(self.Atspi.StateType.SHOWING):
                    continue
                yield node
                count = node.get_child_count()
            except Exception:
                continue
            for i in reversed(range(min(count, 2000))):
                try:
                    child = node.get_child_at_index(i)
                except Exception:
                    child = None
                if child is not None:
                    stack.append(child)

    @staticmethod
    def name(node):
        try:
            return node.get_name() or ""
        except Exception:
            return ""

    def role(self, node):
        try:
            return node.get_role_name() or ""
        except Exception:
            return ""

    def identifier(self, node):
        try:
            return node.get_accessible_id() or ""
        except Exception:
            return ""

    def extents(self, node):
        rect = node.get_extents(self.Atspi.CoordType.SCREEN)
        return rect.x, rect.y, rect.width, rect.height

    @staticmethod
    def description(node):
        try:
            return node.get_description() or ""
        except Exception:
            return ""

    def find_all(self, name=None, role=None, contains=None, within=None, description=None):
        found = []
        for node in self.nodes(within):
            if description is not None and self.description(node) != description:
                continue
            text = self.name(node)
            if name is not None and text != name:
                continue
            if contains is not None and contains not in text:
                continue
            if role is not None and self.role(node) != role:
                continue
            found.append(node)
        return found

    def find(self, name=None, role=None, contains=None, within=None, timeout=10.0, visible=True, description=None):
        deadline = time.time() + timeout
        while True:
            for node in self.find_all(name, role, contains, within, description):
                if not visible:
                    return node
                x, y, w, h = self.extents(node)
                if w > 0 and h > 0:
                    return node
            if time.time() > deadline:
                raise Failure(f"no control named {name or contains!r} (role {role})")
            time.sleep(0.2)

    def lowest(self, **criteria):
        """The matching control lowest on the screen (the drawer's, when the stage has one too)."""
        nodes = [node for node in self.find_all(**criteria) if self.extents(node)[3] > 0]
        if not nodes:
            raise Failure(f"no control matching {criteria}")
        return max(nodes, key=lambda node: self.extents(node)[1])

    def exists(self, name=None, role=None, contains=None):
        return any(True for node in self.find_all(name, role, contains))

    def dump(self, path):
        with open(path, "w", encoding="utf-8") as file:
            for node in self.nodes():
                try:
                    x, y, w, h = self.extents(node)
                except Exception:
                    x = y = w = h = -1
                file.write(f"{self.role(node):20} {self.identifier(node):18} {x:5} {y:5} {w:5} {h:5} "
                           f"{self.name(node)!r} | {(node.get_description() or '')!r}\n")


# ---- real input ----------------------------------------------------------------------------

def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def centre(tree, node):
    x, y, w, h = tree.extents(node)
    if w <= 0 or h <= 0:
        raise Failure(f"{tree.name(node)!r} has no area on the screen")
    return x + w // 2, y + h // 2


def click_at(x, y):
    xdotool("mousemove", "--sync", x, y)
    time.sleep(0.08)
    xdotool("click", 1)
    time.sleep(0.35)


def click(tree, node):
    click_at(*centre(tree, node))


def drag(start, end, steps=16):
    xdotool("mousemove", "--sync", *start)
    time.sleep(0.1)
    xdotool("mousedown", 1)
    time.sleep(0.1)
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool("mousemove", x, y)
        time.sleep(0.03)
    time.sleep(0.2)
    xdotool("mouseup", 1)
    time.sleep(0.4)


def key(*names):
    xdotool("key", "--clearmodifiers", *names)
    time.sleep(0.3)


def type_text(text):
    xdotool("type", "--delay", 40, text)
    time.sleep(0.3)


class Session:
    def __init__(self, work, out, pid):
        self.work = work
        self.out = out
        self.pid = pid
        self.tree = Tree(pid)
        self.shot_number = 0

    def shot(self, label):
        self.shot_number += 1
        path = os.path.join(self.out, f"{self.shot_number:02d}-{label}.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        self.tree.dump(os.path.join(self.out, f"{self.shot_number:02d}-{label}.tree.log"))
        print(f"step {self.shot_number:02d}: {label}", flush=True)

    def click(self, name=None, role=None, contains=None, timeout=10.0, within=None, description=None):
        node = self.tree.find(name=name, role=role, contains=contains, timeout=timeout, within=within,
                              description=description)
        click(self.tree, node)
        return node

    def wait_for(self, condition, what, timeout=15.0):
        deadline = time.time() + timeout
        while not condition():
            if time.time() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.2)

    def alive(self):
        try:
            os.kill(self.pid, 0)
            return True
        except OSError:
            return False


def wait_for_window(session):
    deadline = time.time() + 30
    while time.time() < deadline:
        if session.tree.application() is not None and session.tree.exists(name="다락별"):
            return
        if not session.alive():
            raise Failure("the program ended at launch")
        time.sleep(0.3)
    raise Failure("the studio did not appear in the accessibility tree")


def drive(work, out, pid):
    session = Session(work, out, pid)
    wait_for_window(session)
    time.sleep(1.5)
    session.shot("launch")
    if os.environ.get("E2E_HOLD"):
        with open(os.path.join(out, "hold.env"), "w") as file:
            for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
                file.write(f"export {name}='{os.environ[name]}'\n")
            file.write(f"export APP_PID={pid}\n")
        while os.path.exists(os.path.join(out, "hold.env")):
            time.sleep(0.5)
    play(session)


CARD_HINT = "선택한 뒤 아래 버튼을 누르거나 위로 끌어 올리세요."


def current_step(session):
    """The build header's part title and step number, or None once every part is in."""
    for node in session.tree.find_all(contains="8단계 중", role="push button"):
        parts = session.tree.name(node).split(", ")
        return parts[1], int(parts[2].split("중 ")[1].rstrip("단계"))
    return None


def wait_until_step(session, step):
    session.wait_for(lambda: (current_step(session) or ("", 9))[1] >= step, f"build step {step}")


def install_by_button(session):
    title, step = current_step(session)
    session.click(description=CARD_HINT)
    session.click(name=f"{title} 장착하기")
    wait_until_step(session, step + 1)
    time.sleep(0.6)
    return title


def close_sheet(session):
    session.click(name="닫기", within=session.tree.find(role="dialog"))
    session.wait_for(lambda: not session.tree.find_all(role="dialog"), "the sheet to close")
    time.sleep(0.5)


def open_panel(session, label, opener, **criteria):
    """Opens a panel with a click on its opener, pictures it and closes it again."""
    session.click(name=opener, **criteria)
    session.tree.find(role="dialog", timeout=10)
    time.sleep(1.2)
    session.shot(f"panel-{label}")
    close_sheet(session)


def place_decor(session, slot, card_name=None):
    """Chooses a slot in the decor catalogue, a variant, and the primary action."""
    session.click(name=slot)
    time.sleep(0.6)
    if card_name:
        session.click(contains=card_name)
    else:
        session.click(description=CARD_HINT)
    time.sleep(0.3)
    click(session.tree, session.tree.lowest(contains=f"{slot} ", role="push button"))
    session.tree.find(name="꾸미기 완료", timeout=10)
    time.sleep(0.8)


def small_window_pass(session):
    tree = session.tree
    studio = tree.find(name="다락별")
    width, height = tree.extents(studio)[2:]
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^다락별$"], capture_output=True,
                             text=True).stdout.split()
    window = None
    for candidate in windows:
        geometry = subprocess.run(["xdotool", "getwindowgeometry", candidate], capture_output=True,
                                  text=True).stdout
        if f"Geometry: {width}x{height}" in geometry:
            window = candidate
    if window is None:
        print(f"warning: no studio window among {windows}; the small pictures keep the start size", flush=True)
        return
    xdotool("windowsize", window, 420, 600)
    time.sleep(1.5)
    if tree.extents(studio)[2:] != (420, 600):
        print(f"warning: the studio is {tree.extents(studio)[2:]} after asking for 420 x 600", flush=True)
    for back in tree.find_all(name="책상 전체 보기", role="push button"):
        click(tree, back)
        time.sleep(1)
    session.shot("small-studio")
    for label, opener in [("settings", "설정"), ("collection", "나의 책상"), ("prizes", "별사탕 뽑기"),
                          ("focus", "탁상 타이머 열기"), ("display", "모니터 화면 선택")]:
        open_panel(session, f"small-{label}", opener, role="push button")
    for label, row in [("report", "내 PC 성능"), ("share", "책상 이미지"), ("privacy", "개인정보 처리방침")]:
        session.click(name="설정", role="push button")
        session.click(name=row, within=tree.find(role="dialog"))
        time.sleep(1.5)
        session.shot(f"panel-small-{label}")
        close_sheet(session)
    session.click(name="PC 조립")
    time.sleep(0.6)
    session.click(contains="8단계 중", role="push button")
    tree.find(role="dialog")
    time.sleep(1.2)
    session.shot("panel-small-steps")
    close_sheet(session)
    for label, opener in [("compare", "사양 비교")]:
        session.click(contains=opener, role="push button")
        tree.find(role="dialog")
        time.sleep(1.2)
        session.shot(f"panel-small-{label}")
        close_sheet(session)
    xdotool("windowsize", window, width, height)
    time.sleep(1)


def play(session):
    tree = session.tree
    expected = {"decor": {}}
    started = time.time() - REFERENCE

    # The case by dragging its card onto the stage, the other parts by card and button.
    wait_until_step(session, 1)
    case = tree.find(description=CARD_HINT)
    drag(centre(tree, case), centre(tree, tree.find(name="책상")))
    wait_until_step(session, 2)
    session.shot("case-dragged")
    while current_step(session)[1] < 8:
        title = install_by_button(session)
        session.shot(f"installed-{current_step(session)[1] - 1}")
    # The cooler: choose it, paint the paste, and mount it from the paste panel.
    session.click(description=CARD_HINT)
    session.click(name="서멀 바르기")
    canvas = tree.find(name="프로세서에 칠하기")
    x, y, w, h = tree.extents(canvas)
    drag((x + w // 4, y + h // 3), (x + 3 * w // 4, y + h // 3))
    drag((x + w // 4, y + 2 * h // 3), (x + 3 * w // 4, y + h // 2))
    session.click(name="하트 찍기")
    session.shot("panel-paste")
    dialog = tree.find(role="dialog")
    session.click(contains="장착하기", role="push button", within=dialog)
    session.wait_for(lambda: current_step(session) is None, "every part installed")
    time.sleep(1)
    session.shot("built")

    click(tree, tree.lowest(name="전원 켜기"))
    tree.find(name="책상 감상하기", role="push button", timeout=15)
    session.wait_for(lambda: tree.exists(name="조립 완료"), "the power-on")
    time.sleep(2.5)
    session.shot("powered")

    # The desk: a monitor with a scene, and a timer dragged onto the stage.
    session.click(name="책상 꾸미기")
    time.sleep(0.6)
    place_decor(session, "모니터", "분홍 베젤")
    expected["decor"]["screen"] = 1
    session.click(name="모니터 화면 선택")
    tree.find(role="dialog")
    time.sleep(1)
    session.shot("panel-display")
    session.click(contains="초록 들판, ")
    session.wait_for(lambda: not tree.find_all(role="dialog"), "the monitor panel to close")
    expected["displayChoice"] = "meadow"
    place_decor(session, "머그컵", None)
    expected["decor"]["mug"] = 0
    session.click(name="타이머", role="push button")
    time.sleep(0.6)
    timer = tree.find(contains="민트 베어,")
    drag(centre(tree, timer), centre(tree, tree.find(name="책상")))
    tree.find(name="꾸미기 완료", timeout=10)
    expected["decor"]["timer"] = 1
    time.sleep(1)
    session.shot("desk-decorated")

    # The focus panel from the timer on the desk: start the next phase.
    session.click(name="탁상 타이머 열기")
    tree.find(role="dialog")
    time.sleep(1)
    session.shot("panel-focus")
    start = tree.find(contains=" 시작", role="push button", within=tree.find(role="dialog"))
    expected["focusStartedAfter"] = started
    click(tree, start)
    session.wait_for(lambda: tree.exists(name="일시 정지"), "the phase to run")
    session.shot("focus-running")
    close_sheet(session)

    # The wall: a frame and the memo board.
    session.click(name="벽 꾸미기")
    time.sleep(0.6)
    place_decor(session, "액자", "달빛 산")
    expected["decor"]["frame"] = 2
    place_decor(session, "메모 보드", None)
    expected["decor"]["memo"] = 0
    session.shot("wall-decorated")

    # A prize with the seeded candy.
    session.click(name="별사탕 뽑기", role="push button")
    # Taken before the draw, so that the time from here to the quit is never shorter than
    # the time the candy went on being earned.
    expected["drawnAt"] = time.time()
    session.click(name="별사탕 10개로 뽑기", within=tree.find(role="dialog"))
    left = tree.find(contains="남은 별사탕 ", timeout=15)
    expected["starsAfterDraw"] = int(tree.name(left).split("남은 별사탕 ")[1].rstrip("개"))
    time.sleep(1)
    session.shot("panel-prizes-drawn")
    session.click(name="확인", within=tree.find(role="dialog"))
    time.sleep(0.6)
    close_sheet(session)

    # Every other panel once.
    open_panel(session, "settings", "설정", role="push button")
    session.click(name="설정", role="push button")
    session.click(name="개인정보 처리방침", within=tree.find(role="dialog"))
    time.sleep(1.2)
    session.shot("panel-privacy")
    close_sheet(session)
    open_panel(session, "collection", "나의 책상", role="push button")
    memo = [node for node in tree.find_all(role="push button") if "메모" in tree.name(node)
            and tree.extents(node)[1] < tree.extents(tree.find(name="PC 조립"))[1]]
    if not memo:
        raise Failure("the memo board on the desk has no button")
    click(tree, memo[0])
    tree.find(role="dialog")
    time.sleep(1)
    session.shot("panel-memo")
    close_sheet(session)
    session.click(name="PC 조립")
    time.sleep(0.6)
    open_panel(session, "steps", "부품 목록", role="push button")
    open_panel(session, "report", "내 PC 성능", role="push button")
    session.click(contains="프로세서, ", role="push button")
    time.sleep(1)
    open_panel(session, "compare", "프로세서 사양 비교")

    # The square desk image, saved through the file dialog.
    session.click(name="설정", role="push button")
    session.click(name="책상 이미지", within=tree.find(role="dialog"))
    save = tree.find(contains="파일로 저장", timeout=20)
    time.sleep(1)
    session.shot("panel-share")
    click(tree, save)
    time.sleep(1.5)
    session.shot("save-dialog")
    target = os.path.join(session.work, "export", "desk")
    key("ctrl+a")
    type_text(target)
    key("Return")
    tree.find(contains="저장 완료", timeout=20)
    session.shot("saved")
    close_sheet(session)

    # Every panel again at the smallest studio size, for the contact sheet.
    small_window_pass(session)

    # The mini desk and back.
    session.click(name="미니 책상 띄우기")
    returning = tree.find(name="작업실 열기", timeout=15)
    time.sleep(1.5)
    session.shot("mini-desk")
    click(tree, returning)
    tree.find(name="미니 책상 띄우기", timeout=15)
    time.sleep(1)
    session.shot("studio-again")

    # Quit from the keyboard, as a user would.
    key("ctrl+q")
    deadline = time.time() + 20
    while session.alive() and time.time() < deadline:
        time.sleep(0.2)
    expected["quitAt"] = time.time()
    with open(os.path.join(session.out, "expected.json"), "w", encoding="utf-8") as file:
        json.dump(expected, file, ensure_ascii=False)


# ---- afterwards ---------------------------------------------------------------------------

def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def check(work, out):
    failures = []
    shelf_path = os.path.join(work, "data", "Hearthnook", "desk-shelf-v1.json")
    with open(shelf_path, encoding="utf-8") as file:
        shelf = json.load(file)
    with open(os.path.join(out, "final-shelf.json"), "w", encoding="utf-8") as file:
        json.dump(shelf, file, ensure_ascii=False, indent=1)
    expected = json.load(open(os.path.join(out, "expected.json"), encoding="utf-8"))
    desk = next(d for d in shelf["desks"] if d["id"] == shelf["currentID"])

    def expect(condition, what):
        print(("ok: " if condition else "FAILED: ") + what, flush=True)
        if not condition:
            failures.append(what)

    expect(len(desk["components"]) == 8, f"all eight parts are installed ({desk['components']})")
    expect(desk["powered"] is True, "the PC is powered on")
    expect("paste" in desk and any(desk["paste"]["cells"]), "the thermal paste was saved")
    expect(desk.get("displayChoice") == expected["displayChoice"],
           f"the monitor shows the chosen scene ({desk.get('displayChoice')})")
    for slot, variant in expected["decor"].items():
        expect(desk["decor"].get(slot) == variant, f"the {slot} decor holds variant {variant} ({desk['decor'].get(slot)})")
    focus = desk.get("focus") or {}
    expect("end" in focus and focus["end"] > expected["focusStartedAfter"],
           f"a new focus phase runs ({focus})")
    inventory = shelf.get("inventory") or {}
    stars = inventory.get("stars", -1)
    # Visible time goes on earning a candy a minute after the draw (a slow run shows the
    # studio for longer): one for each minute that passed, and one for the seconds that
    # were carried into the draw.
    earned = int((expected["quitAt"] - expected["drawnAt"]) // 60) + 1
    expect(expected["starsAfterDraw"] <= stars <= expected["starsAfterDraw"] + earned,
           f"one prize cost ten candy ({stars}, {expected['starsAfterDraw']} right after the draw)")
    expect(len(inventory.get("owned", [])) == len(STARTER) + 1, f"the prize is owned ({inventory.get('owned')})")
    expect(inventory.get("totalTime", 0) > 0, "the visible time was counted")

    exports = [name for name in os.listdir(os.path.join(work, "export")) if name.endswith(".png")]
    expect(len(exports) == 1, f"one desk image was exported ({exports})")
    if exports:
        size = png_size(os.path.join(work, "export", exports[0]))
        expect(size == (1620, 1620), f"the desk image is 1620 x 1620 ({size[0]} x {size[1]})")

    with open(os.path.join(out, "notifications.log"), encoding="utf-8") as file:
        notices = [line for line in file if line.startswith("notify ")]
    expect(any("app=다락별" in line for line in notices), f"the server was sent the phase's notice ({notices})")
    if failures:
        sys.exit(1)


def main():
    command = sys.argv[1]
    try:
        if command == "seed":
            seed(sys.argv[2])
        elif command == "drive":
            sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
            drive(sys.argv[2], sys.argv[3], int(sys.argv[4]))
        elif command == "check":
            check(sys.argv[2], sys.argv[3])
        else:
            raise SystemExit(f"unknown command {command}")
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
