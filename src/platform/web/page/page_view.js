// The part of the page the player sees: the visual viewport, which an
// on-screen keyboard or a browser's bar makes smaller than the layout. The
// picture keeps to it whole (index.html's --view-* sizes).
(function () {
  'use strict';
  const view = window.visualViewport;
  if (!view) return;
  const style = document.documentElement.style;
  function follow() {
    style.setProperty('--view-left', view.offsetLeft + 'px');
    style.setProperty('--view-top', view.offsetTop + 'px');
    style.setProperty('--view-width', view.width + 'px');
    style.setProperty('--view-height', view.height + 'px');
  }
  view.addEventListener('resize', follow);
  view.addEventListener('scroll', follow);
  follow();
})();
